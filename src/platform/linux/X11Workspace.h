#pragma once

#include <QPointer>
#include <QTimer>

#include "platform/Clock.h"
#include "platform/Workspace.h"

typedef unsigned long Window;

// The session's applications from the EWMH properties of the root window:
// _NET_ACTIVE_WINDOW for the front one, _NET_CLIENT_LIST for the running ones,
// _NET_WM_PID and WM_CLASS to name them; a dialog is named by the window it
// is transient for, and one with no such window of its own names no
// document. Property changes of the root and of
// the active window announce every change, those of the active window
// gathered for a moment; `recheck` is the backstop. Our own windows
// are never the application in front: while one of them is active, the
// application active before it stays in front.
class X11Workspace : public Workspace {
    Q_OBJECT
public:
    X11Workspace();
    std::optional<RunningApplication> frontApplication() const override;
    std::optional<FrontApp> frontApp() const override;
    std::optional<QList<AppWindow>> windowsOf(qint64 pid) const override;
    bool activate(qint64 pid) override;
    bool revealFile(const QString& path, QObject* context,
                    std::function<void(const QString&)> failed) override;
    QList<RunningApplication> runningApplications() const override;
    bool openUrl(const QUrl& url) override;
    std::optional<QString> openFolder(const QString& path) override;
    bool openUrlWith(const QUrl& url, qint64 pid) override;
    std::optional<QString> applicationForUrl(const QUrl& url) const override;
    bool launchApplication(const QString& bundleId) override;
    void recheck() override;
    bool openApplication(const QUrl& bundleUrl) override;
    QIcon icon(const QString& bundlePath) const override;
    QString displayName(const QString& bundlePath) const override;

private:
    std::optional<RunningApplication> applicationOf(Window window) const;
    // The window a dialog belongs to; any other window itself.
    Window mainWindowOf(Window window) const;
    // Transient for a window, or typed as a dialog.
    bool isDialog(Window window) const;
    bool isOwn(Window window) const;
    void refreshFront();
    void refreshRunning();
    // Reads the front window once its changes of the moment are in, none of
    // them sent meanwhile.
    void gatherFrontChanges();
    // Follows the title and the state of the active window.
    void watchActiveWindow(Window window);

    std::optional<FrontApp> m_front;
    Window m_watched = 0;
    Window m_activeWindow = 0;
    Window m_lastOther = 0;  // the last active window not ours
    bool m_ownActive = false;
    // A moment with no active window, while the focus passes between two,
    // changes nothing; one that lasts leaves no application in front.
    QTimer m_noActiveSettle;
    bool m_noActiveSettled = false;
    QList<RunningApplication> m_running;
    // Gathers the front window's changes while the server holds them back.
    QPointer<PlatformTimer> m_frontChanges;
};
