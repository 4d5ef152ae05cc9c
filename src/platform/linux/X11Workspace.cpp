#include "platform/linux/X11Workspace.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>

#include "platform/Platform.h"
#include "platform/linux/BrowserCommandLine.h"
#include "platform/linux/DesktopEntriesWatch.h"
#include "platform/linux/FolderViewer.h"
#include "platform/linux/QuietStart.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11ProcessWindows.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// However long a process's command line, no more of it is read.
constexpr qint64 kMaxCommandLine = 256 * 1024;
// How long no window may be active before no application is in front: the
// window managers let none be active for a moment between two windows.
constexpr int kNoActiveSettle = 250;
// Dialogs opened over dialogs are followed no deeper to their window.
constexpr int kMaxOwners = 8;
// How long changes of the front window gather before it is read again: a
// terminal or a program showing its progress in its title may change it a
// thousand times a second, and each read costs round trips to the server.
// Meanwhile the server sends none of them: each would wake the event loop.
constexpr double kFrontChangesGather = 0.05;

}  // namespace

std::unique_ptr<Workspace> Workspace::createDefault() {
    return std::make_unique<X11Workspace>();
}

X11Workspace::X11Workspace() {
    X11Connection* x = X11Connection::shared();
    if (!x) return;
    m_noActiveSettle.setSingleShot(true);
    m_noActiveSettle.setInterval(kNoActiveSettle);
    connect(&m_noActiveSettle, &QTimer::timeout, this, [this] {
        m_noActiveSettled = true;
        refreshFront();
    });
    x->watchRootProperties();
    const Atom active = x->atom("_NET_ACTIVE_WINDOW");
    const Atom clients = x->atom("_NET_CLIENT_LIST");
    const Atom name = x->atom("_NET_WM_NAME");
    const Atom state = x->atom("_NET_WM_STATE");
    x->addListener(this, [this, x, active, clients, name, state](const XEvent& event) {
        if (event.type != PropertyNotify) return;
        const Atom atom = event.xproperty.atom;
        if (event.xproperty.window == x->root()) {
            if (atom == active) refreshFront();
            if (atom == clients) {
                refreshRunning();
                // The application kept in front while one of ours is active
                // may have closed its last window.
                if (m_ownActive) refreshFront();
                emit windowsChanged();
            }
        } else if (event.xproperty.window == m_watched) {
            if (atom == name || atom == XA_WM_NAME || atom == state || atom == XA_WM_CLASS)
                gatherFrontChanges();
        }
    });
    // A program installed while its window is in front is named from its
    // entry from then on.
    connect(&DesktopEntriesWatch::shared(), &DesktopEntriesWatch::changed, this,
            &X11Workspace::refreshFront);
    refreshRunning();
    refreshFront();
}

std::optional<RunningApplication> X11Workspace::applicationOf(Window window) const {
    X11Connection* x = X11Connection::shared();
    if (!x || !window) return std::nullopt;
    RunningApplication app;
    const auto pid = x->cardinalProperty(window, x->atom("_NET_WM_PID"));
    if (!pid.empty()) app.pid = static_cast<qint64>(pid.front());
    const auto [instance, windowClass] = x->windowClass(window);
    app.windowClass = windowClass;
    app.windowInstance = instance;
    // A window whose instance an entry names as its own (a web application
    // saved from a browser runs in the browser's process under the browser's
    // class) is that entry's application.
    const auto entries = DesktopEntries::shared();
    const auto* entry = entries->byWindowClass(instance);
    if (!entry || entry->windowClass.compare(instance, Qt::CaseInsensitive) != 0)
        entry = entries->byWindowClass(windowClass);
    if (entry) {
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

Window X11Workspace::mainWindowOf(Window window) const {
    // A dialog is its owner window's application, as the dialogs of
    // LibreOffice are, which name a class of their own ("Soffice"), and its
    // document is the owner's: the window a dialog is transient for, when the
    // same process shows it.
    X11Connection* x = X11Connection::shared();
    const auto pid = x->cardinalProperty(window, x->atom("_NET_WM_PID"));
    if (pid.empty()) return window;
    for (int depth = 0; depth < kMaxOwners; ++depth) {
        const auto owners = x->windowProperty(window, XA_WM_TRANSIENT_FOR);
        const Window owner = owners.empty() ? 0 : owners.front();
        if (!owner || owner == window || owner == x->root() ||
            x->cardinalProperty(owner, x->atom("_NET_WM_PID")) != pid)
            break;
        window = owner;
    }
    return window;
}

bool X11Workspace::isDialog(Window window) const {
    X11Connection* x = X11Connection::shared();
    if (!x->windowProperty(window, XA_WM_TRANSIENT_FOR).empty()) return true;
    const auto types = x->cardinalProperty(window, x->atom("_NET_WM_WINDOW_TYPE"));
    return std::find(types.begin(), types.end(), x->atom("_NET_WM_WINDOW_TYPE_DIALOG")) !=
           types.end();
}

bool X11Workspace::isOwn(Window window) const {
    X11Connection* x = X11Connection::shared();
    const auto pid = x->cardinalProperty(window, x->atom("_NET_WM_PID"));
    return !pid.empty() && static_cast<qint64>(pid.front()) == QCoreApplication::applicationPid();
}

void X11Workspace::gatherFrontChanges() {
    if (m_frontChanges) return;
    X11Connection* x = X11Connection::shared();
    const Window paused = m_watched;
    XSelectInput(x->display(), paused, NoEventMask);
    x->flush();
    m_frontChanges = Platform::get<Clock>().after(kFrontChangesGather, this, [this, x, paused] {
        m_frontChanges = nullptr;
        // Heard again before it is read: no change of the pause is lost.
        if (paused == m_watched) {
            XSelectInput(x->display(), paused, PropertyChangeMask);
            x->flush();
        }
        refreshFront();
    });
}

void X11Workspace::refreshFront() {
    X11Connection* x = X11Connection::shared();
    const auto windows = x->windowProperty(x->root(), x->atom("_NET_ACTIVE_WINDOW"));
    const Window active = windows.empty() ? 0 : windows.front();
    if (!active && m_front && !m_noActiveSettled) {
        if (!m_noActiveSettle.isActive()) m_noActiveSettle.start();
        return;
    }
    m_noActiveSettle.stop();
    m_noActiveSettled = false;
    m_activeWindow = active;
    // Typing into one of our own windows leaves the user in the application
    // they work in: the last other one active stays in front while it keeps
    // its window, also when the window manager let no window be active
    // between the two.
    m_ownActive = active && isOwn(active);
    Window window = active;
    if (m_ownActive) {
        window = m_lastOther;
        const auto clients = x->windowProperty(x->root(), x->atom("_NET_CLIENT_LIST"));
        if (std::find(clients.begin(), clients.end(), window) == clients.end()) window = 0;
    } else if (active) {
        m_lastOther = active;
    }
    if (window) window = mainWindowOf(window);
    std::optional<FrontApp> front;
    if (auto app = applicationOf(window)) {
        front = FrontApp{*app, window, {}, false};
        front->title = x->stringProperty(window, x->atom("_NET_WM_NAME"));
        if (front->title.isEmpty()) front->title = x->stringProperty(window, XA_WM_NAME);
        const auto state = x->cardinalProperty(window, x->atom("_NET_WM_STATE"));
        front->fullScreen = std::find(state.begin(), state.end(),
                                      x->atom("_NET_WM_STATE_FULLSCREEN")) != state.end();
        // A window is a dialog or not from before it shows: a change of its
        // title asks no more of the server than the title and the state.
        front->dialog = m_front && m_front->window == window ? m_front->dialog : isDialog(window);
    }
    // A window that takes another class is another application's now
    // (LibreOffice's start centre turning into a Writer document).
    if (front && m_front && front->window == m_front->window &&
        (front->app.windowClass != m_front->app.windowClass ||
         front->app.windowInstance != m_front->app.windowInstance))
        refreshRunning();
    watchActiveWindow(front ? window : 0);
    if (front == m_front) return;
    m_front = front;
    emit frontApplicationChanged();
}

void X11Workspace::watchActiveWindow(Window window) {
    if (window == m_watched) return;
    X11Connection* x = X11Connection::shared();
    // Our mask on the window is ours alone; other clients keep theirs.
    if (m_watched) XSelectInput(x->display(), m_watched, NoEventMask);
    m_watched = window;
    if (window) XSelectInput(x->display(), window, PropertyChangeMask);
    x->flush();
}

void X11Workspace::refreshRunning() {
    X11Connection* x = X11Connection::shared();
    QList<RunningApplication> now;
    for (Window window : x->windowProperty(x->root(), x->atom("_NET_CLIENT_LIST"))) {
        auto app = applicationOf(mainWindowOf(window));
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
    return m_front ? std::optional(m_front->app) : std::nullopt;
}

std::optional<FrontApp> X11Workspace::frontApp() const {
    return m_front;
}

std::optional<QList<AppWindow>> X11Workspace::windowsOf(qint64 pid) const {
    X11Connection* x = X11Connection::shared();
    if (!x) return std::nullopt;
    return X11ProcessWindows::windowsOf(x->display(), pid);
}

bool X11Workspace::activate(qint64 pid) {
    X11Connection* x = X11Connection::shared();
    return x && X11ProcessWindows::activate(x->display(), pid);
}

bool X11Workspace::revealFile(const QString& path, QObject* context,
                              std::function<void(const QString&)> failed) {
    QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1",
                                                       "/org/freedesktop/FileManager1",
                                                       "org.freedesktop.FileManager1", "ShowItems");
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString folder = QFileInfo(path).absolutePath();
    // Without a file manager that selects files, the folder opens; without
    // a program that shows folders either, the caller hears why.
    const auto showFolder = [this, folder, guard = QPointer<QObject>(context),
                             watched = context != nullptr, failed] {
        const auto failure = openFolder(folder);
        if (failure && failed && (!watched || guard)) failed(*failure);
        return !failure;
    };
    if (!bus.isConnected()) return showFolder();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [showFolder](auto* finished) {
        if (finished->isError()) showFolder();
        finished->deleteLater();
    });
    return true;
}

std::optional<QString> X11Workspace::openFolder(const QString& path) {
    return FolderViewer::open(path);
}

QList<RunningApplication> X11Workspace::runningApplications() const {
    return m_running;
}

bool X11Workspace::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool X11Workspace::openUrlWith(const QUrl& url, qint64 pid) {
    // The program of the process, started again with the running process's
    // profile and flags, passes the address to the instance that runs.
    const QString program = QFileInfo(QString("/proc/%1/exe").arg(pid)).symLinkTarget();
    QFile cmdline(QString("/proc/%1/cmdline").arg(pid));
    if (program.isEmpty() || !url.isValid() || !cmdline.open(QIODevice::ReadOnly)) return false;
    const QStringList running = BrowserCommandLine::split(cmdline.read(kMaxCommandLine));
    const QStringList arguments =
        BrowserCommandLine::handOff(running.mid(1), url.toString(QUrl::FullyEncoded));
    if (arguments.isEmpty()) return false;
    return QuietStart::detached(program, arguments);
}

std::optional<QString> X11Workspace::applicationForUrl(const QUrl& url) const {
    const auto entries = DesktopEntries::shared();
    const auto* entry = entries->byUrlScheme(url.scheme());
    return entry ? std::optional(entry->id) : std::nullopt;
}

void X11Workspace::recheck() {
    X11Connection* x = X11Connection::shared();
    if (!x) return;
    const auto windows = x->windowProperty(x->root(), x->atom("_NET_ACTIVE_WINDOW"));
    if ((windows.empty() ? 0 : windows.front()) != m_activeWindow) refreshFront();
}

bool X11Workspace::launchApplication(const QString& bundleId) {
    const auto entries = DesktopEntries::shared();
    const auto* entry = entries->byId(bundleId);
    if (!entry) return false;
    return openApplication(QUrl::fromLocalFile(entry->path));
}

bool X11Workspace::openApplication(const QUrl& bundleUrl) {
    if (!bundleUrl.isLocalFile()) return false;
    return QuietStart::detached("gio", {"launch", bundleUrl.toLocalFile()});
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
