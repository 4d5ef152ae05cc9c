#include "platform/linux/X11Workspace.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "platform/linux/DesktopEntries.h"
#include "platform/linux/X11Connection.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>

std::unique_ptr<Workspace> Workspace::createDefault() {
    return std::make_unique<X11Workspace>();
}

X11Workspace::X11Workspace() {
    X11Connection* x = X11Connection::shared();
    if (!x) return;
    x->watchRootProperties();
    const Atom active = x->atom("_NET_ACTIVE_WINDOW");
    const Atom clients = x->atom("_NET_CLIENT_LIST");
    x->addListener(this, [this, x, active, clients](const XEvent& event) {
        if (event.type != PropertyNotify || event.xproperty.window != x->root()) return;
        if (event.xproperty.atom == active) refreshFront();
        if (event.xproperty.atom == clients) refreshRunning();
    });
    refreshRunning();
    refreshFront();
}

std::optional<RunningApplication> X11Workspace::applicationOf(Window window) const {
    X11Connection* x = X11Connection::shared();
    if (!x || !window) return std::nullopt;
    RunningApplication app;
    const auto pid = x->cardinalProperty(window, x->atom("_NET_WM_PID"));
    if (!pid.empty()) app.pid = static_cast<qint64>(pid.front());
    const QString windowClass = x->windowClass(window).second;
    if (const auto* entry = DesktopEntries::shared().byWindowClass(windowClass)) {
        app.bundleId = entry->id;
        app.name = entry->name;
    } else {
        app.bundleId = windowClass;
        app.name = windowClass;
    }
    if (app.name.isEmpty() && app.pid > 0) {
        QFile comm(QString("/proc/%1/comm").arg(app.pid));
        if (comm.open(QIODevice::ReadOnly)) app.name = QString::fromUtf8(comm.readAll()).trimmed();
    }
    if (app.name.isEmpty() && app.pid == 0) return std::nullopt;
    return app;
}

void X11Workspace::refreshFront() {
    X11Connection* x = X11Connection::shared();
    const auto windows = x->windowProperty(x->root(), x->atom("_NET_ACTIVE_WINDOW"));
    auto front = windows.empty() ? std::nullopt : applicationOf(windows.front());
    if (front == m_front) return;
    m_front = front;
    emit frontApplicationChanged();
}

void X11Workspace::refreshRunning() {
    X11Connection* x = X11Connection::shared();
    QList<RunningApplication> now;
    for (Window window : x->windowProperty(x->root(), x->atom("_NET_CLIENT_LIST"))) {
        auto app = applicationOf(window);
        if (app && !now.contains(*app)) now.append(*app);
    }
    const QList<RunningApplication> before = m_running;
    m_running = now;
    for (const auto& app : now)
        if (!before.contains(app)) emit applicationLaunched(app);
    for (const auto& app : before)
        if (!now.contains(app)) emit applicationTerminated(app);
}

std::optional<RunningApplication> X11Workspace::frontApplication() const {
    return m_front;
}

QList<RunningApplication> X11Workspace::runningApplications() const {
    return m_running;
}

bool X11Workspace::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

std::optional<QString> X11Workspace::applicationForUrl(const QUrl& url) const {
    const auto* entry = DesktopEntries::shared().byUrlScheme(url.scheme());
    return entry ? std::optional(entry->id) : std::nullopt;
}

bool X11Workspace::launchApplication(const QString& bundleId) {
    const auto* entry = DesktopEntries::shared().byId(bundleId);
    if (!entry) return false;
    return openApplication(QUrl::fromLocalFile(entry->path));
}

bool X11Workspace::openApplication(const QUrl& bundleUrl) {
    if (!bundleUrl.isLocalFile()) return false;
    return QProcess::startDetached("gio", {"launch", bundleUrl.toLocalFile()});
}

QIcon X11Workspace::icon(const QString& bundlePath) const {
    const auto entry = DesktopEntries::read(bundlePath);
    const QString icon = entry ? entry->icon : QString();
    if (QFileInfo(icon).isAbsolute()) return QIcon(icon);
    const QIcon fallback = QIcon::fromTheme("application-x-executable");
    return icon.isEmpty() ? fallback : QIcon::fromTheme(icon, fallback);
}

QString X11Workspace::displayName(const QString& bundlePath) const {
    const auto entry = DesktopEntries::read(bundlePath);
    return entry ? entry->name : QFileInfo(bundlePath).completeBaseName();
}
