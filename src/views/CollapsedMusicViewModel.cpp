/*
 * Feeds the collapsed music view with sizes, artwork and the pet to show. Sizes are worked out
 * from the notch state on each read, while artwork and pet come from their services, whose change
 * signals are passed on here.
 */
#include "views/CollapsedMusicViewModel.h"

#include "core/Settings.h"
#include "media/NowPlayingService.h"
#include "pet/NotchPet.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

CollapsedMusicViewModel::Metrics CollapsedMusicViewModel::metrics(const NotchState* state) {
    // A notch 32 high gives artwork of 20 and, from it, bars 16 wide and 14 high. A null state
    // takes the fixed sizes below.
    if (state && state->hasNotch()) return {state->notchSize().height() - 12, 14};
    return {18, 10};
}

CollapsedMusicViewModel::CollapsedMusicViewModel(QObject* parent) : QObject(parent) {
    connect(&NowPlayingService::shared(), &NowPlayingService::artworkChanged, this,
            &CollapsedMusicViewModel::artworkChanged);
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                // Other settings are filtered out, since the signal fires for any changed key.
                if (Settings::petKind.is(key) || Settings::petInDock.is(key)) emit petChanged();
            });
}

QString CollapsedMusicViewModel::petKind() const {
    const auto kind = NotchPet::kindInNotch();
    return kind ? NotchPet::rawValue(*kind) : QString();
}

QString CollapsedMusicViewModel::petMood() const {
    return NotchPet::rawValue(NotchPet::Mood::Dancing);
}

void CollapsedMusicViewModel::setNotchState(NotchState* state) {
    if (m_state == state) return;
    m_state = state;
    emit changed();
}

QImage CollapsedMusicViewModel::artwork() const {
    return NowPlayingService::shared().artwork().value_or(QImage());
}
