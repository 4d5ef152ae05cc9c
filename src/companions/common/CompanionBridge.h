#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "companions/common/CompanionPeer.h"
#include "core/NotchTab.h"
#include "platform/Clock.h"
#include "platform/Workspace.h"

class NotchState;

// What every companion bridge does: follows whether one of its applications
// runs with a window and whether it is in front, tells the notch windows when
// that changes, and runs the application's commands as its own shortcuts.
// The companion tab of a bridge is offered only while its application runs;
// while it is in front the notch may pin itself open on that tab and switch
// to it.
class CompanionBridge : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(bool frontmost READ frontmost NOTIFY frontmostChanged)
    Q_PROPERTY(QString keyNotice READ keyNotice NOTIFY keyNoticeChanged)
public:
    // `tab` is the companion's tab; its raw value prefixes the settings.
    // `peers` are the applications it follows, in the order they are looked for.
    CompanionBridge(NotchTab::Tab tab, QList<CompanionPeer> peers);
    ~CompanionBridge() override;

    // The bridge of a companion tab while one exists, the first made when
    // there are several; none before one is made.
    static const CompanionBridge* ofTab(NotchTab::Tab tab);

    NotchTab::Tab tab() const { return m_tab; }
    const QList<CompanionPeer>& peers() const { return m_peers; }
    bool running() const { return m_running; }
    bool frontmost() const { return m_frontmost; }
    // When the application was last seen in front: set by every refresh that
    // finds it there and by the one at which it leaves; none before.
    std::optional<QDateTime> lastFront() const { return m_lastFront; }
    // Why the last command was not typed; empty after one that was.
    QString keyNotice() const { return m_keyNotice; }
    // The bridge's own poll runs: its application is in front.
    bool isPolling() const { return m_frontPollTimer != nullptr; }

    // Refreshes now, then on every change the workspace announces, windows
    // opened and closed among them; 1.5 s after the start the notch windows
    // hear once more that the application is in front, for the windows built
    // meanwhile.
    void start();
    // Reads again whether an application of the bridge shows a window, and
    // what is in front.
    void refresh();
    // Published by the application tracking; tests set them directly.
    void setRunning(bool running);
    void setFrontmost(bool frontmost);

    // The running peer in front, else the first running one in the workspace's
    // order.
    std::optional<RunningApplication> runningApp() const;
    // The peer an application is, if any.
    const CompanionPeer* peerOf(const RunningApplication& app) const;
    // The peer whose application runs, else the first installed one; none
    // when none is installed.
    const CompanionPeer* currentPeer() const;
    // A peer is installed, or one runs.
    bool isInstalled() const { return installedPeer() || runningApp(); }
    // Starts the first installed peer.
    void launch();
    // Runs a command: without an application to take it, see
    // `commandWithoutTarget`; types it at once while the application is in
    // front, else brings the application forward and types it 0.3 s later.
    // The keys are typed off the GUI thread; `keyNotice` tells when they
    // could not be.
    void perform(const CompanionAction& action);

    // The notch pins itself open for the companion: its application is in
    // front, not in full screen, and "<tab>.autoPin" is not stored as false.
    bool shouldAutoPin() const;
    // Shows the companion tab while its application is in front, and the tab
    // shown before once it has left, unless "<tab>.autoTab" is stored as
    // false or the tab is hidden.
    void autoTab(NotchState& state);

signals:
    void runningChanged();
    void frontmostChanged();
    void keyNoticeChanged();

protected:
    // Whether one of its applications runs with a window to work in.
    virtual bool isRunningNow() const;
    // Whether the application in front is one the companion follows.
    virtual bool follows(const RunningApplication& front) const { return peerOf(front); }
    // After every refresh: whether the application is in front and its
    // process while it runs.
    virtual void refreshed(bool front, std::optional<qint64> pid);
    virtual void started() {}
    // The application that commands go to: the first running one.
    virtual std::optional<RunningApplication> targetApp() const { return runningApp(); }
    // A command pressed while no application takes it starts the application
    // (the command is dropped).
    virtual void commandWithoutTarget() { launch(); }
    // While the application is in front, `poll` runs after each refresh that
    // brings it there and every `interval` s; it stops when it leaves.
    void pollWhileFront(double interval, double tolerance, std::function<void()> poll);
    void setKeyNotice(const QString& notice);

private:
    const CompanionPeer* installedPeer() const;
    // The front application or its window changed: its title may change a
    // thousand times a second, and the windows of the running applications
    // are read only when they are announced to have changed.
    void frontChanged();
    void update(bool running);
    void sendAction(const CompanionAction& action, qint64 pid, const CompanionPeer* peer);
    void updateFrontPoll();

    const NotchTab::Tab m_tab;
    const QList<CompanionPeer> m_peers;
    bool m_running = false;
    bool m_frontmost = false;
    bool m_started = false;
    std::optional<QDateTime> m_lastFront;
    QString m_keyNotice;
    std::optional<NotchTab::Tab> m_tabBefore;
    struct FrontPoll {
        double interval = 0;
        double tolerance = 0;
        std::function<void()> poll;
    } m_frontPoll;
    QPointer<PlatformTimer> m_frontPollTimer;
};
