/*
 * Ties the music workstations to the tab: it works out which kind is in use and picks the command
 * pages and project name to match. refreshed() drives that state, bringing the control link up to
 * date, then m_daw, then the active work timer. A command id is looked up in pages() and performed
 * through the OSC link if Ardour is the target and the link takes it, else through the base class.
 * Tempo and key go through m_controls, which setControls() supplies or updateControls() creates
 * and drops.
 */
#include "companions/musicians/LogicBridge.h"

#include "companions/common/KeyStroke.h"
#include "companions/common/WorkTimer.h"
#include "companions/musicians/ArdourOsc.h"
#include "companions/musicians/ArdourTempoLink.h"
#include "companions/musicians/TempoWriter.h"
#include "companions/musicians/WorkstationControls.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/UserDefaults.h"
#include "platform/Workspace.h"

namespace {

using Shortcut = CompanionPeer::Shortcut;
using namespace Modifier;
constexpr quint64 function = 0x800000;

const QString kLogicPro = "Logic Pro";
const QString kFlStudio = "FL Studio";
const QString kArdour = "Ardour";
const QString kLmms = "LMMS";

// Ardour's default bindings (its ardour.keys) for the commands it has keys
// for. Ardour has no key that only shows the editor: Alt+E is its export.
QHash<QString, Shortcut> ardourShortcuts() {
    // The keys are action ids from logicTable(). Commands such as lp.join and lp.mute are left out
    // because this map has no binding for them.
    return {
        {"lp.play", {49, 0, "Space"}},
        {"lp.record", {15, shift, "Shift+R"}},
        {"lp.cycle", {37, 0, "L"}},
        {"lp.click", {50, 0, "Grawis `"}},  // the key's name: the lone mark is too thin to read
        {"lp.home", {115, 0, "Home"}},
        {"lp.rewind", {123, shift, "Shift+←"}},
        {"lp.forward", {124, shift, "Shift+→"}},
        {"lp.marker", {48, 0, "Tab"}},  // a marker at the playhead
        {"lp.undo", {6, command, "Ctrl+Z"}},
        {"lp.redo", {15, command, "Ctrl+R"}},
        {"lp.split", {1, 0, "S"}},
        {"lp.solo", {1, option, "Alt+S"}},  // the selected tracks
        {"lp.loopsel", {30, 0, "]"}},       // the loop from the edit range
        {"lp.mixer", {46, option, "Alt+M"}},
        {"lp.newtrack", {45, command | shift, "Ctrl+Shift+N"}},
        {"lp.bounce", {14, option, "Alt+E"}},  // the export dialog
        {"lp.save", {1, command, "Ctrl+S"}},
    };
}

// LMMS's bindings for the commands it has keys for.
QHash<QString, Shortcut> lmmsShortcuts() {
    // The ids come from flTable(). The F keys carry no function flag here, unlike the same keys in
    // that table.
    return {
        {"fl.play", {49, 0, "Space"}},
        {"fl.undo", {6, command, "Ctrl+Z"}},
        {"fl.version", {1, command | option, "Ctrl+Alt+S"}},  // save as a new version
        {"fl.playlist", {96, 0, "F5"}},                       // song editor
        {"fl.rack", {97, 0, "F6"}},                           // pattern editor
        {"fl.pianoroll", {98, 0, "F7"}},
        {"fl.mixer", {101, 0, "F9"}},
        {"fl.wav", {14, command, "Ctrl+E"}},  // the export dialog
        {"fl.save", {1, command, "Ctrl+S"}},
    };
}

// The names set here decide behaviour elsewhere: dawOf() sorts by them, frontProject() picks the
// title parser by them, and the Ardour links test for them. Only Ardour and LMMS are given
// shortcuts here, and pages() looks for a peer that has some when nothing of the kind runs.
QList<CompanionPeer> workstations() {
    CompanionPeer logic;
    logic.name = kLogicPro;
    logic.ids = {"com.apple.mobilelogic", "com.apple.logic10", "com.apple.logic.pro"};
    logic.launchId = "com.apple.logic10";

    CompanionPeer fl;
    fl.name = kFlStudio;
    fl.ids = {"com.image-line.flstudio"};
    fl.windowClasses = {"fl64.exe", "fl.exe"};  // under Wine

    CompanionPeer ardour = CompanionPeer::desktop(kArdour, {"Ardour"}, "ardour");
    ardour.shortcuts = ardourShortcuts();
    CompanionPeer lmms = CompanionPeer::desktop(kLmms, {"lmms"}, "lmms");
    lmms.shortcuts = lmmsShortcuts();
    return {logic, fl, ardour, lmms};
}

}  // namespace

// The timers get a callback instead of a name, so the project can be looked up when they ask for
// it. They are only built here; started() sets them going.
LogicBridge::LogicBridge()
    : CompanionBridge(NotchTab::Tab::Musicians, workstations()),
      m_logicTimer(std::make_unique<WorkTimer>(Settings::musiciansWorkTime, kArdour,
                                               [this] { return logicProjectName(); })),
      m_flTimer(std::make_unique<WorkTimer>(Settings::musiciansFlTime, kLmms,
                                            [this] { return flProjectName(); })),
      m_tempoWriter(new TempoWriter(this)),
      m_osc(new ArdourOsc(this)) {}

// Defined here, where WorkTimer is a complete type. The header only declares it, and unique_ptr
// needs the full type to delete it.
LogicBridge::~LogicBridge() = default;

LogicBridge& LogicBridge::shared() {
    return ServiceRegistry::get<LogicBridge>();
}

void LogicBridge::setDaw(DAW daw) {
    if (m_daw == daw) return;
    m_daw = daw;
    emit dawChanged();
}

// Whatever is not FL Studio or LMMS counts as the arranging kind, so another pattern workstation
// in the list needs its name added here.
LogicBridge::DAW LogicBridge::dawOf(const CompanionPeer& peer) {
    return peer.name == kFlStudio || peer.name == kLmms ? DAW::Fl : DAW::Logic;
}

// Applications that match no peer are passed over. If two workstations of one kind run, say Logic
// Pro and Ardour, the first in the workspace's list is taken.
std::optional<RunningApplication> LogicBridge::runningOf(DAW daw) const {
    for (const RunningApplication& app : Platform::get<Workspace>().runningApplications())
        if (const CompanionPeer* peer = peerOf(app); peer && dawOf(*peer) == daw) return app;
    return std::nullopt;
}

// None covers two cases: no application is in front, or the one in front is not a workstation.
std::optional<LogicBridge::DAW> LogicBridge::frontKind() const {
    const auto front = Platform::get<Workspace>().frontApplication();
    const CompanionPeer* peer = front ? peerOf(*front) : nullptr;
    if (!peer) return std::nullopt;
    return dawOf(*peer);
}

// The kind in use goes first, but the other kind still serves: with m_daw at Logic and only LMMS
// running, the result is LMMS.
std::optional<RunningApplication> LogicBridge::targetApp() const {
    if (auto app = runningOf(m_daw)) return app;
    return runningOf(m_daw == DAW::Logic ? DAW::Fl : DAW::Logic);
}

void LogicBridge::started() {
    m_logicTimer->start();
    m_flTimer->start();
    // Turning the Ardour link on or off takes effect at once, without waiting for the next
    // refresh.
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (Settings::musiciansArdourOsc.is(key)) updateControls();
            });
}

void LogicBridge::updateControls() {
    // Controls handed over by setControls() stay, even when they are null; neither the setting nor
    // the running workstation replaces them afterwards.
    if (m_controlsGiven) return;
    const auto arranger = runningOf(DAW::Logic);
    const CompanionPeer* peer = arranger ? peerOf(*arranger) : nullptr;
    const bool wanted = peer && peer->name == kArdour && Settings::musiciansArdourOsc.value();
    // Only the presence of a link is compared, so repeated refreshes keep the existing one instead
    // of building another, and controlsChanged goes out only on a real switch.
    if (wanted == bool(m_controls)) return;
    m_controls = wanted ? std::make_shared<ArdourTempoLink>() : nullptr;
    emit controlsChanged();
}

void LogicBridge::refreshed(bool front, std::optional<qint64> pid) {
    Q_UNUSED(front);
    Q_UNUSED(pid);
    // Done before setDaw(), so that listeners to dawChanged already find the controls that fit the
    // running workstation.
    updateControls();
    // A workstation in front decides the kind. Otherwise the present kind stays while it runs and
    // gives way only if the other one is running. With neither running, m_daw keeps its value, so
    // the tab still has commands to show.
    const auto frontDaw = frontKind();
    if (frontDaw)
        setDaw(*frontDaw);
    else if (!runningOf(m_daw) && runningOf(DAW::Fl))
        setDaw(DAW::Fl);
    else if (!runningOf(m_daw) && runningOf(DAW::Logic))
        setDaw(DAW::Logic);

    // The timers follow the front application, not m_daw: going from Ardour to a browser stops the
    // arranging timer although m_daw stays Logic. Going from Ardour to Logic Pro changes nothing,
    // as both are one kind. The old timer is switched off before the new one goes on, so the two
    // are not active together.
    if (frontDaw == m_frontDaw) return;
    if (m_frontDaw) timerOf(*m_frontDaw).setActive(false);
    m_frontDaw = frontDaw;
    if (frontDaw) timerOf(*frontDaw).setActive(true);
}

std::optional<QString> LogicBridge::frontProject(DAW daw) {
    const auto front = Platform::get<Workspace>().frontApp();
    const CompanionPeer* peer = front ? peerOf(front->app) : nullptr;
    // A dialog's title names no project: the last one stays.
    if (!peer || dawOf(*peer) != daw || front->dialog) return std::nullopt;
    // The peer's name is tested, not its kind, since two workstations of one kind have title
    // parsers of their own. The last return is left for LMMS.
    if (peer->name == kLogicPro) return WorkstationText::arrangerProject(front->title);
    if (peer->name == kArdour) return WorkstationText::ardourProject(front->title);
    if (peer->name == kFlStudio) return WorkstationText::flProject(front->title);
    return WorkstationText::lmmsProject(front->title);
}

std::optional<QString> LogicBridge::logicProjectName() {
    // Only a fresh reading replaces the remembered name, so a dialog or another program in front
    // does not lose the project. The result is none until a first title has been read.
    if (auto name = frontProject(DAW::Logic)) m_lastProject = name;
    return m_lastProject;
}

std::optional<QString> LogicBridge::flProjectName() {
    // Remembered apart from the arranging project, so switching between kinds does not mix up the
    // names given to the two timers.
    if (auto name = frontProject(DAW::Fl)) m_lastFlProject = name;
    return m_lastFlProject;
}

// The ids are the handles that ardourShortcuts() and the ear and mini lists use, so a renamed id
// has to change there too. The table is built on the first call and shared from then on.
const CompanionActionPages& LogicBridge::logicTable() {
    static const CompanionActionPages pages = {
        {
            {"lp.play", "Odtwórz", "playpause.fill", 49, 0, "Space"},
            {"lp.record", "Nagrywaj", "record.circle", 15, 0, "R"},
            {"lp.cycle", "Pętla", "repeat", 8, 0, "C"},
            {"lp.click", "Metronom", "metronome.fill", 40, 0, "K"},
            {"lp.home", "Na początek", "backward.end.fill", 36, 0, "Enter"},
            {"lp.rewind", "Wstecz", "backward.fill", 43, 0, ","},
            {"lp.forward", "Naprzód", "forward.fill", 47, 0, "."},
            {"lp.marker", "Znacznik", "diamond.fill", 39, option, "Alt+'"},
        },
        {
            {"lp.undo", "Cofnij", "arrow.uturn.backward", 6, command, "Ctrl+Z"},
            {"lp.redo", "Ponów", "arrow.uturn.forward", 6, command | shift, "Ctrl+Shift+Z"},
            {"lp.split", "Podziel", "scissors", 17, command, "Ctrl+T"},
            {"lp.join", "Połącz", "link", 38, command, "Ctrl+J"},
            {"lp.tempotrack", "Ścieżka tempa", "metronome", 17, command | shift, "Ctrl+Shift+T"},
            {"lp.mute", "Wycisz", "speaker.slash.fill", 46, 0, "M"},
            {"lp.solo", "Solo", "headphones", 1, 0, "S"},
            {"lp.loopsel", "Pętla z zazn.", "repeat.circle", 32, command, "Ctrl+U"},
        },
        {
            {"lp.mixer", "Mikser", "slider.vertical.3", 7, 0, "X"},
            {"lp.editor", "Edytor", "pianokeys", 14, 0, "E"},
            {"lp.browser", "Przeglądarka", "sidebar.right", 11, 0, "B"},
            {"lp.inspector", "Inspektor", "info.circle", 34, 0, "I"},
            {"lp.automation", "Automatyka", "point.topleft.down.to.point.bottomright.curvepath", 0,
             0, "A"},
            {"lp.newtrack", "Nowa ścieżka", "plus.rectangle.on.rectangle", 45, command | option,
             "Ctrl+Alt+N"},
            {"lp.bounce", "Bounce", "square.and.arrow.up", 11, command, "Ctrl+B"},
            {"lp.save", "Zapisz", "square.and.arrow.down", 1, command, "Ctrl+S"},
        },
    };
    return pages;
}

// As with logicTable(), the ids are repeated in lmmsShortcuts() and in the ear and mini lists. F
// keys add the function flag to their other modifiers, as Alt+F8 does with option | function.
const CompanionActionPages& LogicBridge::flTable() {
    static const CompanionActionPages pages = {
        {
            {"fl.play", "Odtwórz", "playpause.fill", 49, 0, "Space"},
            {"fl.record", "Nagrywaj", "record.circle", 15, 0, "R"},
            {"fl.find", "Szukaj dźwięków", "magnifyingglass", 3, command, "Ctrl+F"},
            {"fl.click", "Metronom", "metronome.fill", 46, command, "Ctrl+M"},
            {"fl.precount", "Odliczanie", "timer", 35, command, "Ctrl+P"},
            {"fl.typing", "Klawiatura jak pianino", "pianokeys", 17, command, "Ctrl+T"},
            {"fl.tapper", "Stukanie tempa", "hand.tap.fill", 96, command | function, "Ctrl+F5"},
            {"fl.panic", "Wycisz wszystko", "speaker.slash.fill", 4, command, "Ctrl+H"},
        },
        {
            {"fl.undo", "Cofnij", "arrow.uturn.backward", 6, command, "Ctrl+Z"},
            {"fl.newpattern", "Nowy wzorzec", "plus.square", 118, function, "F4"},
            {"fl.clone", "Klonuj wzorzec", "plus.square.on.square", 8, command | shift,
             "Ctrl+Shift+C"},
            {"fl.rename", "Nazwa i kolor", "character.cursor.ibeam", 120, function, "F2"},
            {"fl.stepedit", "Edycja krokowa", "square.grid.3x1.below.line.grid.1x2", 14, command,
             "Ctrl+E"},
            {"fl.oninput", "Start od wejścia", "waveform.badge.mic", 34, command, "Ctrl+I"},
            {"fl.plugins", "Wtyczki", "puzzlepiece.extension", 100, function, "F8"},
            {"fl.version", "Nowa wersja", "doc.badge.plus", 45, command, "Ctrl+N"},
        },
        {
            {"fl.playlist", "Playlista", "rectangle.grid.1x2", 96, function, "F5"},
            {"fl.rack", "Channel rack", "square.grid.4x3.fill", 97, function, "F6"},
            {"fl.pianoroll", "Piano roll", "pianokeys.inverse", 98, function, "F7"},
            {"fl.mixer", "Mikser", "slider.vertical.3", 101, function, "F9"},
            {"fl.browser", "Przeglądarka", "sidebar.left", 100, option | function, "Alt+F8"},
            {"fl.wav", "Eksport WAV", "waveform", 15, command, "Ctrl+R"},
            {"fl.mp3", "Eksport MP3", "square.and.arrow.up", 15, command | shift, "Ctrl+Shift+R"},
            {"fl.save", "Zapisz", "square.and.arrow.down", 1, command, "Ctrl+S"},
        },
    };
    return pages;
}

CompanionActionPages LogicBridge::pages() const {
    const CompanionActionPages& table = m_daw == DAW::Fl ? flTable() : logicTable();
    // runningOf() returns an application only if peerOf() knows it, so the pointer needs no check
    // here.
    if (const auto app = runningOf(m_daw)) return peerOf(*app)->actions(table);
    // Nothing of the kind runs: the shortcuts of its workstation on this system.
    for (const CompanionPeer& peer : peers())
        if (dawOf(peer) == m_daw && !peer.shortcuts.isEmpty()) return peer.actions(table);
    // Reached when no peer of this kind has shortcuts of its own; the table's own keys then stand.
    return table;
}

// The titles must keep the order and number of the pages, because LogicPadModel uses one index for
// both.
QStringList LogicBridge::pageTitles() const {
    if (m_daw == DAW::Fl) return {"Transport", "Wzorce", "Okna i eksport"};
    return {"Transport", "Edycja", "Okna i eksport"};
}

// Looks the ids up in pages() and not in the raw tables, so the bars use the same shortcuts as the
// pad.
QList<CompanionAction> LogicBridge::resolveActions(const QStringList& ids) const {
    return actionsForIDs(ids, pages());
}

// pages() holds only the commands of the kind in use, so the ids asked for must carry that kind's
// prefix. The same goes for the two lists below.
QList<CompanionAction> LogicBridge::earLeftActions() const {
    if (m_daw == DAW::Fl)
        return resolveActions({"fl.play", "fl.record", "fl.click", "fl.pianoroll"});
    return resolveActions({"lp.play", "lp.record", "lp.cycle", "lp.click"});
}

QList<CompanionAction> LogicBridge::earRightActions() const {
    if (m_daw == DAW::Fl) return resolveActions({"fl.mixer", "fl.undo"});
    return resolveActions({"lp.split", "lp.undo"});
}

QList<CompanionAction> LogicBridge::miniActions() const {
    if (m_daw == DAW::Fl)
        return resolveActions({"fl.play", "fl.record", "fl.click", "fl.mixer", "fl.undo"});
    return resolveActions({"lp.play", "lp.record", "lp.cycle", "lp.split", "lp.undo"});
}

void LogicBridge::perform(const CompanionAction& action) {
    const auto app = targetApp();
    const CompanionPeer* peer = app ? peerOf(*app) : nullptr;
    // send() is tried only when Ardour is the target. True means that it took the command, and
    // returning here keeps the shortcut from being typed as well.
    if (peer && peer->name == kArdour && m_osc->send(action.id)) return;
    CompanionBridge::perform(action);
}

void LogicBridge::perform(const QString& id) {
    // The list that pages() returns lives until the loop ends, so the action may be passed on by
    // reference. The first match ends the search, and an unknown id does nothing.
    for (const auto& page : pages())
        for (const CompanionAction& action : page)
            if (action.id == id) return perform(action);
}

void LogicBridge::setControls(std::shared_ptr<WorkstationControls> controls) {
    // Set even for a null pointer, which lets a caller switch the fields off for good. The signal
    // goes out on each call, also when the controls are the same.
    m_controlsGiven = true;
    m_controls = std::move(controls);
    emit controlsChanged();
}

bool LogicBridge::fieldsAvailable() const {
    // The controls can exist while the other kind is in use: with Ardour running and LMMS in front
    // the link stays, yet this is false.
    return m_controls && running() && m_daw == DAW::Logic;
}

void LogicBridge::fetchTempo(QObject* context, std::function<void(std::optional<double>)> done) {
    // Only the controls are checked, not the kind in use; callers that care about it ask
    // fieldsAvailable() first. Here `done` must be callable, since it is called without a test.
    if (!m_controls) {
        done(std::nullopt);
        return;
    }
    m_controls->readTempo(context, [done = std::move(done)](std::optional<QVariant> value) {
        // A missing answer and one that WorkstationText::tempo() cannot read both reach the caller
        // as none.
        done(value ? WorkstationText::tempo(*value) : std::nullopt);
    });
}

void LogicBridge::setTempo(double bpm, std::function<void(bool)> done) {
    if (!m_controls) {
        // `done` is optional here, so it is tested before the call; an empty one is handed on to
        // the writer as it is.
        if (done) done(false);
        return;
    }
    m_tempoWriter->write(m_controls, WorkstationText::tempoTarget(bpm), std::move(done));
}

std::optional<LogicBridge::Key> LogicBridge::readKey() const {
    if (!m_controls) return std::nullopt;
    const auto value = m_controls->keySignature();
    // Only text can be parsed as a key, so a value of another type counts as no key. Unlike
    // fetchTempo(), the result is returned directly.
    if (!value || value->metaType().id() != QMetaType::QString) return std::nullopt;
    return WorkstationText::key(value->toString());
}
