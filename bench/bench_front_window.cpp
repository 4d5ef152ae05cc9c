// What a window in front that changes its title a thousand times a second
// (a terminal or a program showing its progress in its title) costs the
// main thread: a program of its own changes the title at the rate given
// while the workspace follows the window, and the main thread's processor
// time over the wall time is reported as the share of a core ("core").
// The second benchmark adds what listens to the workspace in the program
// (the companions' bridges and the full-screen watcher) beside a desktop of
// windows of several applications, companions' and others', with a
// terminal's, GIMP's or Chromium's window in front.
// Runs under an Xvfb of its own, so the desktop's windows play no part, with
// a home of its own and no D-Bus bus.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "companions/browser/BrowserBridge.h"
#include "companions/common/FullScreenWatcher.h"
#include "companions/designers/PixelmatorBridge.h"
#include "companions/editors/FinalCutBridge.h"
#include "companions/musicians/LogicBridge.h"
#include "companions/writers/WritersBridge.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/Workspace.h"
#include "platform/linux/X11Connection.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr char kFloodFlag[] = "--title-flood";
constexpr double kSecondsPerIteration = 2.0;

// The desktop's applications: instance, class, and how many windows each
// shows; the first three are the ones put in front.
struct DesktopApp {
    const char* instance;
    const char* windowClass;
    int windows;
};
constexpr DesktopApp kDesktop[] = {
    {"xterm", "XTerm", 3},
    {"gimp", "Gimp", 6},
    {"chromium", "Chromium", 8},
    {"kdenlive", "kdenlive", 3},
    {"libreoffice-writer", "libreoffice-writer", 3},
    {"ardour", "Ardour", 4},
    {"org.gnome.Nautilus", "org.gnome.Nautilus", 4},
    {"code", "Code", 3},
    {"evince", "Evince", 3},
};

double threadSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The other program: sets the window's title `rate` times a second until it
// is ended.
int floodTitle(Window window, int rate) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const auto step = std::chrono::nanoseconds(1000000000 / std::max(1, rate));
    auto next = std::chrono::steady_clock::now();
    for (long n = 0;; ++n) {
        const QByteArray title = "Kompilacja " + QByteArray::number(n % 1000 / 10.0, 'f', 1) + " %";
        XChangeProperty(display, window, name, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(title.constData()),
                        int(title.size()));
        XFlush(display);
        next += step;
        std::this_thread::sleep_until(next);
    }
}

// An Xvfb of the benchmark's own; DISPLAY names it while it lives.
class OwnDisplay {
public:
    bool start() {
        m_server.setProgram("Xvfb");
        m_server.setArguments(
            {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x800x24"});
        m_server.start();
        if (!m_server.waitForStarted(5000)) return false;
        QByteArray number;
        const QDeadlineTimer deadline(10000);
        while (!number.contains('\n') && !deadline.hasExpired())
            if (m_server.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
                number += m_server.readAllStandardOutput();
        if (!number.contains('\n')) return false;
        qputenv("DISPLAY", ":" + number.trimmed());
        return true;
    }
    ~OwnDisplay() {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }

private:
    QProcess m_server;
};

// A window named as another application's, of process `pid` when given.
Window appWindow(X11Connection& x, const char* instance, const char* windowClass,
                 unsigned long pid = 0) {
    Display* display = x.display();
    const Window window = XCreateSimpleWindow(display, x.root(), 0, 0, 200, 100, 0, 0, 0);
    XClassHint hint{const_cast<char*>(instance), const_cast<char*>(windowClass)};
    XSetClassHint(display, window, &hint);
    if (pid)
        XChangeProperty(display, window, x.atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&pid), 1);
    return window;
}

// Lists the windows and makes `active` the active one, as a window manager would.
void manage(X11Connection& x, const std::vector<Window>& clients, Window active) {
    Display* display = x.display();
    XChangeProperty(display, x.root(), x.atom("_NET_CLIENT_LIST"), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(clients.data()), int(clients.size()));
    XChangeProperty(display, x.root(), x.atom("_NET_ACTIVE_WINDOW"), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&active), 1);
    XSync(display, False);
}

// A window named as another application's, made active on the root window.
Window frontWindow(X11Connection& x) {
    const Window window = appWindow(x, "terminal", "Terminal");
    manage(x, {window}, window);
    return window;
}

// The window's title is set `rate` times a second by another program while
// the main thread runs its loop: its processor time over the wall time.
struct Flooded {
    double core = 0;
    double seconds = 0;
};
Flooded flood(benchmark::State& state, Window window, int rate) {
    QProcess flood;
    flood.start(QCoreApplication::applicationFilePath(),
                {kFloodFlag, QString::number(window), QString::number(rate)});
    if (!flood.waitForStarted(5000)) {
        state.SkipWithError("the flooding program did not start");
        return {};
    }
    double busy = 0, wall = 0;
    for (auto _ : state) {
        const double before = threadSeconds();
        const auto started = std::chrono::steady_clock::now();
        QEventLoop loop;
        QTimer::singleShot(int(kSecondsPerIteration * 1000), &loop, &QEventLoop::quit);
        loop.exec();
        busy += threadSeconds() - before;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    flood.kill();
    flood.waitForFinished(5000);
    return {busy / std::max(wall, 1e-9), wall};
}

void BM_FrontWindowTitleChanges(benchmark::State& state) {
    X11Connection* x = X11Connection::shared();
    if (!x) {
        state.SkipWithError("no X display");
        return;
    }
    const Window window = frontWindow(*x);
    std::unique_ptr<Workspace> workspace = Workspace::createDefault();
    qint64 titles = 0;
    QObject::connect(workspace.get(), &Workspace::frontApplicationChanged, [&titles] { ++titles; });
    const Flooded flooded = flood(state, window, int(state.range(0)));
    state.counters["core"] = flooded.core;
    state.counters["titles_read/s"] = double(titles) / std::max(flooded.seconds, 1e-9);
    XDestroyWindow(x->display(), window);
    XSync(x->display(), False);
}

BENCHMARK(BM_FrontWindowTitleChanges)
    ->Arg(1)
    ->Arg(500)
    ->Arg(1000)
    ->Iterations(2)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The desktop's windows, made once: each application's in a process of its
// own number.
const std::vector<std::vector<Window>>& desktopWindows(X11Connection& x) {
    static const std::vector<std::vector<Window>> windows = [&x] {
        std::vector<std::vector<Window>> made;
        unsigned long pid = 400000;
        for (const DesktopApp& app : kDesktop) {
            ++pid;
            std::vector<Window>& own = made.emplace_back();
            for (int i = 0; i < app.windows; ++i)
                own.push_back(appWindow(x, app.instance, app.windowClass, pid));
        }
        return made;
    }();
    return windows;
}

// The program's listeners of the workspace.
void startCompanions() {
    FullScreenWatcher::shared().start();
    FinalCutBridge::shared().start();
    PixelmatorBridge::shared().start();
    LogicBridge::shared().start();
    WritersBridge::shared().start();
    BrowserBridge::shared().start();
}

void BM_FrontWindowTitleChangesWithCompanions(benchmark::State& state) {
    X11Connection* x = X11Connection::shared();
    if (!x) {
        state.SkipWithError("no X display");
        return;
    }
    const auto& windows = desktopWindows(*x);
    std::vector<Window> clients;
    for (const auto& own : windows) clients.insert(clients.end(), own.begin(), own.end());
    const Window front = windows[size_t(state.range(0))].front();
    manage(*x, clients, front);
    startCompanions();
    // The desktop's changes are heard before the flood begins.
    QEventLoop settle;
    QTimer::singleShot(500, &settle, &QEventLoop::quit);
    settle.exec();
    state.SetLabel(kDesktop[state.range(0)].windowClass);
    state.counters["core"] = flood(state, front, 1000).core;
    // Each front window with a start of its own: the bridges go before the
    // back ends they use.
    ServiceRegistry::reset();
    Platform::reset();
}
BENCHMARK(BM_FrontWindowTitleChangesWithCompanions)
    ->DenseRange(0, 2)
    ->Iterations(2)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], kFloodFlag) == 0)
        return floodTitle(Window(std::strtoul(argv[2], nullptr, 10)), std::atoi(argv[3]));
    // The companions' settings and logs go to a home of the benchmark's
    // own, and nothing reaches a D-Bus bus.
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    qputenv("HOME", home.path().toLocal8Bit());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                             "XDG_RUNTIME_DIR"}) {
        const QString folder = home.filePath(name);
        if (!QDir().mkpath(folder) ||
            !QFile::setPermissions(
                folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            return 1;
        qputenv(name, folder.toLocal8Bit());
    }
    for (const char* bus : {"DBUS_SESSION_BUS_ADDRESS", "DBUS_SYSTEM_BUS_ADDRESS"})
        qputenv(bus, "unix:path=/nonexistent/bench-front-window-bus");
    QCoreApplication app(argc, argv);
    OwnDisplay display;
    if (!display.start()) {
        fprintf(stderr, "bench_front_window: Xvfb did not start\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
