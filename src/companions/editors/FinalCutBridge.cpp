/*
 * Describes the video editors to the companion base class and holds their command table. The table
 * is written in the keys of the first editor; Kdenlive brings its own shortcuts, matched to the
 * commands by id, and actions() merges the two for the editor in use. The base class's hooks drive
 * a work timer, which measures from the moment the bridge has started and follows whether the
 * editor is in front.
 */
#include "companions/editors/FinalCutBridge.h"

#include "companions/common/KeyStroke.h"
#include "companions/common/WorkTimer.h"
#include "core/Settings.h"
#include "platform/ServiceRegistry.h"

namespace {

using Shortcut = CompanionPeer::Shortcut;
using namespace Modifier;

// Kdenlive's own default shortcuts (as its menus show them) for the commands
// it has.
QHash<QString, Shortcut> kdenliveShortcuts() {
    // The keys are the action ids of table(), so an id renamed there must be renamed here too.
    // Commands without an entry, such as "range", "snap" and "meters", have no Kdenlive shortcut.
    // The same command can differ in both key and modifier: "blade" is B in the table and X here.
    return {
        {"play", {49, 0, "Space"}},
        {"blade", {7, 0, "X"}},           // razor tool
        {"cut", {15, shift, "Shift+R"}},  // cut the clip at the playhead
        {"marker", {5, 0, "G"}},          // add a guide
        {"select", {1, 0, "S"}},          // selection tool
        {"undo", {6, command, "Ctrl+Z"}},
        {"home", {115, command, "Ctrl+Home"}},  // project start
        {"back", {38, 0, "J"}},
        {"stop", {40, 0, "K"}},
        {"forward", {37, 0, "L"}},
        {"render", {36, shift, "Shift+Enter"}},  // preview render
        {"share", {36, command, "Ctrl+Enter"}},  // the render dialog
        {"insert", {9, 0, "V"}},                 // insert the clip zone
        {"overwrite", {11, 0, "B"}},             // overwrite with the clip zone
        {"delete", {117, 0, "Delete"}},
        {"redo", {6, command | shift, "Ctrl+Shift+Z"}},
    };
}

// The first editor gets no shortcuts of its own because table() is already written in its keys.
// Only it is given a timeline focus shortcut, and only Kdenlive is given window classes.
QList<CompanionPeer> editors() {
    CompanionPeer finalCut;
    finalCut.name = "Final Cut Pro";
    finalCut.ids = {"com.apple.FinalCutApp", "com.apple.FinalCut", "com.apple.FinalCutTrial"};
    finalCut.launchId = "com.apple.FinalCutApp";
    finalCut.timelineFocus = Shortcut{19, command, "Ctrl+2"};

    CompanionPeer kdenlive;
    kdenlive.name = "Kdenlive";
    kdenlive.ids = {"org.kde.kdenlive"};
    kdenlive.windowClasses = {"kdenlive"};
    kdenlive.launchId = "org.kde.kdenlive";
    kdenlive.shortcuts = kdenliveShortcuts();
    return {finalCut, kdenlive};
}

}  // namespace

FinalCutBridge::FinalCutBridge()
    : CompanionBridge(NotchTab::Tab::Editors, editors()),
      m_workTimer(std::make_unique<WorkTimer>(Settings::editorsWorkTime, "Kdenlive", nullptr,
                                              "Final Cut Pro")) {}

// Defined here and not in the header, where WorkTimer is only declared: destroying the unique_ptr
// needs the complete type.
FinalCutBridge::~FinalCutBridge() = default;

FinalCutBridge& FinalCutBridge::shared() {
    return ServiceRegistry::get<FinalCutBridge>();
}

const CompanionActionPages& FinalCutBridge::table() {
    // Built once, on the first call, and returned by reference from then on. The order of the
    // pages must match pageTitles(), and an id should stay unique within its page, since the pad
    // performs each action there that carries it.
    static const CompanionActionPages pages = {
        {
            {"play", "Odtwórz", "playpause.fill", 49, 0, "Space", false},
            {"blade", "Ostrze", "scissors", 11, 0, "B", false},
            {"cut", "Tnij tu", "rectangle.split.2x1", 11, command, "Ctrl+B", true},
            {"marker", "Znacznik", "diamond.fill", 46, 0, "M", false},
            {"select", "Zaznacz", "cursorarrow", 0, 0, "A", false},
            {"range", "Zakres", "rectangle.dashed", 15, 0, "R", false},
            {"append", "Dodaj", "arrow.right.to.line", 14, 0, "E", false},
            {"undo", "Cofnij", "arrow.uturn.backward", 6, command, "Ctrl+Z", false},
        },
        {
            {"home", "Na początek", "backward.end.fill", 115, 0, "Home", true},
            {"back", "Wstecz", "backward.fill", 38, 0, "J", false},
            {"stop", "Stop", "stop.fill", 40, 0, "K", false},
            {"forward", "Naprzód", "forward.fill", 37, 0, "L", false},
            {"fit", "Dopasuj", "arrow.up.left.and.arrow.down.right", 6, shift, "Shift+Z", true},
            {"snap", "Przyciąganie", "paperclip", 45, 0, "N", false},
            {"skim", "Przeglądanie", "waveform.path", 1, 0, "S", false},
            {"disable", "Wyłącz klip", "eye.slash", 9, 0, "V", true},
        },
        {
            {"render", "Renderuj", "play.rectangle.fill", 15, control | shift, "Ctrl+Shift+R",
             false},
            {"share", "Eksportuj", "square.and.arrow.up", 14, command, "Ctrl+E", false},
            {"meters", "Mierniki", "chart.bar.fill", 28, shift | command, "Ctrl+Shift+8", false},
            {"connect", "Połącz", "link", 12, 0, "Q", false},
            {"insert", "Wstaw", "arrow.down.to.line", 13, 0, "W", false},
            {"overwrite", "Nadpisz", "square.and.arrow.down", 2, 0, "D", false},
            {"delete", "Usuń", "delete.left", 51, 0, "Backspace", true},
            {"redo", "Ponów", "arrow.uturn.forward", 6, shift | command, "Ctrl+Shift+Z", false},
        },
    };
    return pages;
}

const QStringList& FinalCutBridge::pageTitles() {
    // One title per page of table(), at the same index. The pad takes its page count from this
    // list, so a page added to the table without a title here could not be reached.
    static const QStringList titles = {"Montaż", "Oś czasu", "Gotowe"};
    return titles;
}

CompanionActionPages FinalCutBridge::actions() const {
    // With no current editor the table is returned with its own keys, so the pad still has
    // commands to show.
    const CompanionPeer* peer = currentPeer();
    return peer ? peer->actions(table()) : table();
}

void FinalCutBridge::started() {
    finalCutWorkTimer().start();
}

// Passes both the front state and the process id on, so the timer learns of each refresh the base
// class reports. Like started(), it reaches the timer through the shared bridge.
void FinalCutBridge::refreshed(bool front, std::optional<qint64> pid) {
    finalCutWorkTimer().setActiveWithPid(front, pid);
}

WorkTimer& finalCutWorkTimer() {
    return FinalCutBridge::shared().workTimer();
}
