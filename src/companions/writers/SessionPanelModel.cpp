/*
 * Presents the writing session held by WritersBridge against the goal in the settings. The object
 * stores nothing itself: each getter reads the bridge, the setting or the clock when called.
 * Actions go to the bridge or the setting, and their effect comes back through the signals joined
 * to changed in the constructor.
 */
#include "companions/writers/SessionPanelModel.h"

#include <algorithm>
#include <climits>

#include "companions/writers/WritersBridge.h"
#include "core/PolishNoun.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

namespace {

constexpr qint64 kGoals[] = {250, 500, 1000, 2000};

}  // namespace

SessionPanelModel::SessionPanelModel(QObject* parent) : QObject(parent) {
    WritersBridge& bridge = WritersBridge::shared();
    connect(&bridge, &WritersBridge::countsChanged, this, &SessionPanelModel::changed);
    connect(&bridge, &WritersBridge::sessionChanged, this, &SessionPanelModel::changed);
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (Settings::writersGoal.is(key)) emit changed();
            });
    // Comes after the connections, so that counts published by this poll already reach changed.
    bridge.pollDocument();
}

// The setting is 64-bit and the property an int: a stored 5000000000 reads as 2147483647 instead
// of wrapping.
int SessionPanelModel::goal() const {
    return int(std::clamp<qint64>(Settings::writersGoal.value(), INT_MIN, INT_MAX));
}

// Compares the setting as stored. A goal outside the presets, such as 700, leaves none selected.
QVariantList SessionPanelModel::goals() {
    const qint64 current = Settings::writersGoal.value();
    QVariantList list;
    for (const qint64 value : kGoals)
        list << QVariantMap{{"value", value}, {"selected", value == current}};
    return list;
}

// Without a session count this is 0; a count too large for an int is held at INT_MAX.
int SessionPanelModel::written() const {
    return int(std::min<qint64>(WritersBridge::shared().sessionWords().value_or(0), INT_MAX));
}

// 250 words of 1000 give 0.25, and 1500 of 1000 stay at 1.0. A goal of 0 or less gives 0, which
// also avoids dividing by zero.
double SessionPanelModel::progress() const {
    const qint64 target = goal();
    return target > 0 ? std::min(1.0, double(written()) / double(target)) : 0.0;
}

// The first test keeps a goal of 0 from counting as reached before a word is written.
bool SessionPanelModel::reached() const {
    return goal() >= 1 && written() >= goal();
}

QString SessionPanelModel::statusText() const {
    const auto startedAt = WritersBridge::shared().sessionStartedAt();
    if (!startedAt) return tr("Ustaw cel i zacznij sesję – liczę nowe słowa");
    if (written() >= goal()) return tr("Cel osiągnięty! 🎉");
    // Whole minutes, rounded down: 119 seconds show as 1.
    const qint64 minutes = startedAt->secsTo(Platform::get<Clock>().now()) / 60;
    // Subtracted as qint64, since the difference of two ints may not fit in an int.
    const qint64 left = std::max<qint64>(0, qint64(goal()) - written());
    // The verb agrees with the count as the noun does: "zostały 2 słowa".
    static const PolishNoun remains{"zostało", "zostały", "zostało"};
    // With a goal of 250, 248 words written and 12 minutes gone: "12 min · zostały 2 słowa".
    return tr("%1 min · %2 %3").arg(minutes).arg(remains.after(left), polish::words.counted(left));
}

// Asks for the session's start count, whereas statusText goes by its start time.
bool SessionPanelModel::running() const {
    return WritersBridge::shared().sessionStart().has_value();
}

// A document with 0 words has a count and is not missing; only an absent value is.
bool SessionPanelModel::countMissing() const {
    return !WritersBridge::shared().documentWords().has_value();
}

void SessionPanelModel::chooseGoal(qint64 goal) {
    Settings::writersGoal.set(goal);
}

void SessionPanelModel::start() {
    WritersBridge::shared().startSession();
}

void SessionPanelModel::end() {
    WritersBridge::shared().endSession();
}
