/*
 * Turns media key presses into volume, mute and brightness steps for as long as the setting allows
 * it. `start` subscribes to the setting once and calls `install`, which takes the keys through
 * `follow` and connects the key signal to `handle`. Later changes of the setting go through
 * `follow` alone, or through `start` again if the keys were never taken.
 */
#include "activities/MediaKeyTap.h"

#include <QMetaEnum>
#include <QStringList>
#include <QtDebug>

#include "activities/ActivitiesLog.h"
#include "activities/BrightnessService.h"
#include "activities/VolumeService.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

constexpr float kStep = 1.0f / 16;
constexpr float kFineStep = 1.0f / 64;

}  // namespace

MediaKeyTap& MediaKeyTap::shared() {
    return ServiceRegistry::get<MediaKeyTap>();
}

// Both Shift and Alt must be held for the fine step: Shift alone gives 1/16, Shift with Alt 1/64.
float MediaKeyTap::stepFor(Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers fine = Qt::ShiftModifier | Qt::AltModifier;
    return (modifiers & fine) == fine ? kFineStep : kStep;
}

void MediaKeyTap::start() {
    if (!m_following) {
        m_following = true;
        // A tap that could not take the keys tries again when it is turned on.
        Settings::volumeActivities.onChange(this, [this] {
            if (m_installed)
                follow();
            else if (Settings::volumeActivities.value())
                start();
        });
    }
    // Returning here keeps the key signal connected once; a second connection would step twice per
    // press.
    if (m_installed) return;
    if (!install())
        qCWarning(lcActivities, "Brimlet: nie udało się przechwycić klawiszy multimedialnych");
}

bool MediaKeyTap::install() {
    // With the setting off `follow` releases the keys and still returns true, so the tap counts as
    // installed and a later change of the setting only has to grab them.
    if (!follow()) return false;
    m_installed = true;
    connect(&Platform::get<MediaKeys>(), &MediaKeys::pressed, this, &MediaKeyTap::handle);
    return true;
}

bool MediaKeyTap::follow() {
    auto& keys = Platform::get<MediaKeys>();
    if (!Settings::volumeActivities.value()) {
        keys.release();
        return true;
    }
    // `canStep` is asked at each grab, so the choice about the brightness keys is renewed when the
    // setting is turned on again.
    const bool taken = keys.grab(BrightnessService::shared().canStep());
    // Keys another program holds stay with it; say which, so that a dead key
    // has an explanation.
    QStringList held;
    for (MediaKeys::Key key : keys.heldElsewhere())
        held << QString::fromLatin1(QMetaEnum::fromType<MediaKeys::Key>().valueToKey(int(key)));
    if (!held.isEmpty())
        qCWarning(lcActivities, "Brimlet: klawisze zajęte przez inny program: %s",
                  qPrintable(held.join(", ")));
    return taken;
}

void MediaKeyTap::handle(MediaKeys::Key key, Qt::KeyboardModifiers modifiers) {
    // The connection stays while the setting is off, so a press that still arrives is dropped
    // here.
    if (!Settings::volumeActivities.value()) return;
    const float step = stepFor(modifiers);
    auto& volume = VolumeService::shared();
    switch (key) {
        case MediaKeys::Key::soundUp:
            volume.step(step);
            break;
        case MediaKeys::Key::soundDown:
            volume.step(-step);
            break;
        case MediaKeys::Key::mute:
            volume.setMuted(!volume.isMuted());
            volume.showVolumeActivity();
            break;
        case MediaKeys::Key::brightnessUp:
        case MediaKeys::Key::brightnessDown:
            // With Control the desktop keeps the brightness keys.
            if (modifiers & Qt::ControlModifier) return;
            BrightnessService::shared().step(key == MediaKeys::Key::brightnessUp ? step : -step);
            break;
    }
}
