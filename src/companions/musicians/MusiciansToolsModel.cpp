/*
 * Gives the shared tool bar its fixed list of musicians' tools and passes on the work timer that
 * LogicBridge holds, announcing another one whenever the bridge reports a change of workstation.
 */
#include "companions/musicians/MusiciansToolsModel.h"

#include "companions/common/WorkTimer.h"
#include "companions/musicians/LogicBridge.h"
#include "core/Settings.h"

namespace {

constexpr CompanionToolsModel::Tool kTools[] = {
    {"loudness", "Głośność", "speaker.wave.3.fill"},
    {"tempo", "Tempo", "metronome.fill"},
    {"key", "Tonacja", "music.note"},
    {"tuner", "Stroik", "tuningfork"},
    {"time", "Czas", "clock.badge.checkmark"},
};

}  // namespace

MusiciansToolsModel::MusiciansToolsModel(QObject* parent)
    : CompanionToolsModel(kTools, Settings::musiciansTool, parent) {
    connect(&LogicBridge::shared(), &LogicBridge::dawChanged, this,
            &MusiciansToolsModel::workTimerChanged);
}

// Looked up on each call and not kept here, so a read after dawChanged gets the bridge's current
// timer.
WorkTimer* MusiciansToolsModel::workTimer() const {
    return &LogicBridge::shared().workTimer();
}
