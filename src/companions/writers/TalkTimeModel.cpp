/*
 * Shows the shared stopwatch against the planned minutes; only the active flag belongs to the
 * object itself. The stopwatch and the setting both lead to changed, after which the view reads
 * the text and tone anew. While active, the model is registered as a watcher of the stopwatch, and
 * each watch must be matched by one unwatch.
 */
#include "companions/writers/TalkTimeModel.h"

#include <cmath>

#include "companions/writers/TalkTimer.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

TalkTimeModel::TalkTimeModel(QObject* parent) : QObject(parent) {
    connect(&TalkTimer::shared(), &TalkTimer::changed, this, &TalkTimeModel::changed);
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (Settings::officeTalkMinutes.is(key)) emit changed();
            });
}

// Gives back the watch if the view goes away while active; otherwise the stopwatch would be left
// with a watch nobody ends.
TalkTimeModel::~TalkTimeModel() {
    setActive(false);
}

void TalkTimeModel::setActive(bool active) {
    // Keeps watch and unwatch paired: setting true twice watches once.
    if (m_active == active) return;
    m_active = active;
    if (active) {
        TalkTimer::shared().watch();
        // The time may have moved on while the model was inactive, so the view is told to read it
        // at once.
        emit changed();
    } else {
        TalkTimer::shared().unwatch();
    }
    emit activeChanged();
}

double TalkTimeModel::remaining() const {
    return TalkTimer::shared().remaining(minutes());
}

QString TalkTimeModel::remainingText() const {
    const double left = remaining();
    // The sign goes separately from the size: 5 seconds over are passed as true and 5.
    return formatMinutesSeconds(left < 0, std::abs(left));
}

// The order of the tests matters, as time over is also below 60. Exactly 0 is still "ending", and
// both warnings apply to a stopped watch too; with 90 seconds left, running decides.
QString TalkTimeModel::tone() const {
    const double left = remaining();
    if (left < 0) return "over";
    if (left < 60) return "ending";
    return running() ? "running" : "standing";
}

bool TalkTimeModel::running() const {
    return TalkTimer::shared().isRunning();
}

qint64 TalkTimeModel::minutes() const {
    return Settings::officeTalkMinutes.value();
}

// Acts on the one shared stopwatch, so every view of it follows; the same holds for reset.
void TalkTimeModel::toggle() {
    TalkTimer::shared().toggle();
}

void TalkTimeModel::reset() {
    TalkTimer::shared().reset();
}
