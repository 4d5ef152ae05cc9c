/*
 * Hands the fixed list of the editors' tools, and the setting that keeps the choice, to the common
 * tool bar model.
 */
#include "companions/editors/EditorsToolsModel.h"

#include "core/Settings.h"

namespace {

// The table has static storage, so it outlives every model built on it.
constexpr CompanionToolsModel::Tool kTools[] = {
    {"loudness", "Głośność", "speaker.wave.3.fill"},
    {"exports", "Eksport", "film.stack"},
    {"timecode", "Timecode", "timer"},
    {"frame", "Kadr", "rectangle.portrait.on.rectangle.portrait"},
    {"drives", "Dyski", "internaldrive.fill"},
    {"time", "Czas", "clock.badge.checkmark"},
};

}  // namespace

EditorsToolsModel::EditorsToolsModel(QObject* parent)
    : CompanionToolsModel(kTools, Settings::editorsTool, parent) {}
