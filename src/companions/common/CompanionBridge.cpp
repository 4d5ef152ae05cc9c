/*
 * Turns workspace signals into the state of one companion and sends its commands as keystrokes.
 * Launches, terminations and window changes go through refresh, which reads the windows; a front
 * change keeps the known running state. Both end in update, which publishes the flags, tells the
 * notch windows, calls the subclass hook and then adjusts the timers. Commands take their own
 * path: perform finds a target and activates it if needed, sendAction hands the chords to
 * KeyStrokes, and the result comes back as the key notice.
 */
#include "companions/common/CompanionBridge.h"

#include <QPointer>

#include "companions/common/AppWindowProbe.h"
#include "companions/common/FrontChanged.h"
#include "companions/common/FullScreenWatcher.h"
#include "companions/common/KeyStroke.h"
#include "core/NotchState.h"
#include "core/Settings.h"
#include "core/TabSources.h"
#include "platform/ApplicationDirectory.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

constexpr double kRepostAfterStart = 1.5;
constexpr double kSendAfterActivation = 0.3;

// The bridges alive, in the order they were made. Made by the first bridge,
// so it outlives every bridge the services own.
struct MadeBridges {
    QList<CompanionBridge*> bridges;
};

}  // namespace

CompanionBridge::CompanionBridge(NotchTab::Tab tab, QList<CompanionPeer> peers)
    : m_tab(tab), m_peers(std::move(peers)) {
    ServiceRegistry::get<MadeBridges>().bridges.append(this);
}

CompanionBridge::~CompanionBridge() {
    // Withdraws this bridge from the shared recheck poll, which ends if no other bridge is left in
    // it.
    AppWindowProbe::pollWhileRunning(this, false);
    // A bridge that outlives the services finds the list already gone.
    if (ServiceRegistry::exists<MadeBridges>())
        ServiceRegistry::get<MadeBridges>().bridges.removeOne(this);
}

const CompanionBridge* CompanionBridge::ofTab(NotchTab::Tab tab) {
    if (!ServiceRegistry::exists<MadeBridges>()) return nullptr;
    for (const CompanionBridge* bridge : ServiceRegistry::get<MadeBridges>().bridges)
        if (bridge->tab() == tab) return bridge;
    return nullptr;
}

void CompanionBridge::setRunning(bool running) {
    if (m_running == running) return;
    m_running = running;
    // Set before the signal, so that whoever reacts to runningChanged finds the tab's presence
    // already updated.
    TabSources::setPresent(m_tab, running);
    emit runningChanged();
}

void CompanionBridge::setFrontmost(bool frontmost) {
    if (m_frontmost == frontmost) return;
    m_frontmost = frontmost;
    emit frontmostChanged();
}

// Call it once the object is fully constructed: refresh and started reach subclass overrides,
// which a call from this class's constructor would miss.
void CompanionBridge::start() {
    if (m_started) return;
    m_started = true;
    refresh();
    Workspace& workspace = Platform::get<Workspace>();
    connect(&workspace, &Workspace::frontApplicationChanged, this, &CompanionBridge::frontChanged);
    connect(&workspace, &Workspace::applicationLaunched, this, &CompanionBridge::refresh);
    connect(&workspace, &Workspace::applicationTerminated, this, &CompanionBridge::refresh);
    connect(&workspace, &Workspace::windowsChanged, this, &CompanionBridge::refresh);
    // Comes after the first refresh, so a subclass gets refreshed once before started.
    started();
    // The notch windows are built after the services start.
    Platform::get<Clock>().after(kRepostAfterStart, this, [this] {
        if (m_frontmost) postFrontChanged();
    });
}

bool CompanionBridge::isRunningNow() const {
    // Every window of every followed application counts: the one in front
    // may be a suite's dialog-like module window that names no process.
    for (const RunningApplication& app : Platform::get<Workspace>().runningApplications())
        if (peerOf(app) && AppWindowProbe::hasStandardWindow(app)) return true;
    return false;
}

void CompanionBridge::refresh() {
    update(isRunningNow());
}

void CompanionBridge::frontChanged() {
    update(m_running);
}

void CompanionBridge::update(bool running) {
    // Any followed process counts here, even one without a standard window, while `running` asks
    // for a window. A bridge can therefore be not running and still pass on a pid and keep the
    // recheck poll going.
    const auto app = runningApp();
    const bool runningChanged = running != m_running;
    setRunning(running);

    const auto front = Platform::get<Workspace>().frontApplication();
    const bool frontmost = front && follows(*front);
    // Saved before setFrontmost overwrites it: the update at which the application leaves still
    // stamps m_lastFront, and later ones leave the time alone.
    const bool wasFront = m_frontmost;
    // The notch windows hear at most one message per update, even when both flags change together.
    if (frontmost != m_frontmost) {
        setFrontmost(frontmost);
        postFrontChanged();
    } else if (runningChanged && frontmost) {
        postFrontChanged();
    }
    if (frontmost || wasFront) m_lastFront = Platform::get<Clock>().now();
    // The hook runs before the front poll is adjusted, so a poll that starts now finds the
    // subclass already refreshed.
    refreshed(frontmost, app ? std::optional(app->pid) : std::nullopt);
    updateFrontPoll();
    AppWindowProbe::pollWhileRunning(this, app.has_value());
}

void CompanionBridge::pollWhileFront(double interval, double tolerance,
                                     std::function<void()> poll) {
    // Only stores the poll; the next update starts it. A timer already running keeps its old
    // interval but calls the new function.
    m_frontPoll = {interval, tolerance, std::move(poll)};
}

void CompanionBridge::updateFrontPoll() {
    const bool wanted = m_frontmost && m_frontPoll.poll;
    if (wanted == (m_frontPollTimer != nullptr)) return;
    if (!wanted) {
        m_frontPollTimer->stop();
        m_frontPollTimer->deleteLater();
        // deleteLater leaves the object alive for now, so the pointer is cleared by hand;
        // otherwise a quick return to the front would find a timer and start none.
        m_frontPollTimer = nullptr;
        return;
    }
    // Polled once right away, so the first reading does not wait for the interval to pass.
    m_frontPoll.poll();
    m_frontPollTimer = Platform::get<Clock>().every(m_frontPoll.interval, m_frontPoll.tolerance,
                                                    this, [this] { m_frontPoll.poll(); });
}

void CompanionBridge::refreshed(bool front, std::optional<qint64> pid) {
    Q_UNUSED(front);
    Q_UNUSED(pid);
}

// The result points into m_peers, which is const, so it stays valid as long as the bridge; the
// delayed send in perform relies on that.
const CompanionPeer* CompanionBridge::peerOf(const RunningApplication& app) const {
    for (const CompanionPeer& peer : m_peers)
        if (peer.matches(app)) return &peer;
    return nullptr;
}

std::optional<RunningApplication> CompanionBridge::runningApp() const {
    const Workspace& workspace = Platform::get<Workspace>();
    // With two of its peers open, the one in front is the one the user works in.
    if (const auto front = workspace.frontApplication(); front && peerOf(*front)) return front;
    for (const RunningApplication& app : workspace.runningApplications())
        if (peerOf(app)) return app;
    return std::nullopt;
}

const CompanionPeer* CompanionBridge::installedPeer() const {
    const ApplicationDirectory& directory = Platform::get<ApplicationDirectory>();
    for (const CompanionPeer& peer : m_peers)
        if (!peer.launchId.isEmpty() && directory.application(peer.launchId)) return &peer;
    return nullptr;
}

const CompanionPeer* CompanionBridge::currentPeer() const {
    if (const auto app = runningApp()) return peerOf(*app);
    return installedPeer();
}

void CompanionBridge::launch() {
    if (const CompanionPeer* peer = installedPeer())
        Platform::get<Workspace>().launchApplication(peer->launchId);
}

void CompanionBridge::perform(const CompanionAction& action) {
    const auto app = targetApp();
    // The target is looked for before availability is checked, so by default even an unavailable
    // command launches the application when none runs.
    if (!app) {
        commandWithoutTarget();
        return;
    }
    const CompanionPeer* peer = peerOf(*app);
    if (!action.available) {
        setKeyNotice(QString("%1 nie ma skrótu dla polecenia „%2”").arg(peer->name, action.title));
        return;
    }
    const qint64 pid = app->pid;
    if (m_frontmost) {
        sendAction(action, pid, peer);
        return;
    }
    Platform::get<Workspace>().activate(pid);
    // The keys go to the process found now, even if it has ended meanwhile.
    Platform::get<Clock>().after(kSendAfterActivation, this,
                                 [this, action, pid, peer] { sendAction(action, pid, peer); });
}

void CompanionBridge::sendAction(const CompanionAction& action, qint64 pid,
                                 const CompanionPeer* peer) {
    // Order matters: a timeline command becomes two chords, focus first and then its own key,
    // where the peer has a focus shortcut; otherwise one chord is sent.
    QList<KeyChord> chords;
    if (action.timeline && peer->timelineFocus)
        chords.append({peer->timelineFocus->key, peer->timelineFocus->flags});
    chords.append({action.key, action.flags});
    // Success sets an empty notice, which clears the one left by an earlier failure.
    KeyStrokes::shared().type(chords, pid, this, [this, name = peer->name](bool typed) {
        setKeyNotice(typed
                         ? QString()
                         : QString("Nie wysłano skrótu: okno %1 nie wyszło na wierzch").arg(name));
    });
}

void CompanionBridge::setKeyNotice(const QString& notice) {
    if (m_keyNotice == notice) return;
    m_keyNotice = notice;
    emit keyNoticeChanged();
}

bool CompanionBridge::shouldAutoPin() const {
    // A full-screen window is left alone.
    return m_frontmost && !FullScreenWatcher::shared().active() &&
           Settings::autoPin(m_tab)->value();
}

void CompanionBridge::autoTab(NotchState& state) {
    if (!Settings::autoTab(m_tab)->value() || !NotchState::storedVisibleTabs().contains(m_tab))
        return;
    // With tab A open, coming to the front stores A and shows the companion; leaving restores A
    // and forgets it. If the user has moved to another tab meanwhile, that choice stands.
    if (m_frontmost) {
        if (state.tab() == m_tab) return;
        m_tabBefore = state.tab();
        state.setTab(m_tab);
    } else if (state.tab() == m_tab && m_tabBefore) {
        state.setTab(*m_tabBefore);
        m_tabBefore.reset();
    }
}
