#include "views/CollapsedMusicViewModel.h"

#include "media/NowPlayingService.h"

CollapsedMusicViewModel::Metrics CollapsedMusicViewModel::metrics(const NotchState* state) {
    if (state && state->hasNotch()) return {state->notchSize().height() - 12, 14};
    return {18, 10};
}

CollapsedMusicViewModel::CollapsedMusicViewModel(QObject* parent) : QObject(parent) {
    connect(&NowPlayingService::shared(), &NowPlayingService::artworkChanged, this,
            &CollapsedMusicViewModel::artworkChanged);
}

void CollapsedMusicViewModel::setNotchState(NotchState* state) {
    if (m_state == state) return;
    m_state = state;
    emit changed();
}

QImage CollapsedMusicViewModel::artwork() const {
    return NowPlayingService::shared().artwork().value_or(QImage());
}
