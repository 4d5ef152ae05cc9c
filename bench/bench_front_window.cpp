// What a window in front that changes its title a thousand times a second
// (a terminal or a program showing its progress in its title) costs the
// main thread: a program of its own changes the title at the rate given
// while the workspace follows the window, and the main thread's processor
// time over the wall time is reported as the share of a core ("core").
// Runs under an Xvfb of its own, so the desktop's windows play no part.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "platform/Workspace.h"
#include "platform/linux/X11Connection.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr char kFloodFlag[] = "--title-flood";
constexpr double kSecondsPerIteration = 2.0;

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

// A window named as another application's, made active on the root window
// as a window manager would.
Window frontWindow(X11Connection& x) {
    Display* display = x.display();
    const Window window = XCreateSimpleWindow(display, x.root(), 0, 0, 200, 100, 0, 0, 0);
    char name[] = "terminal";
    char windowClass[] = "Terminal";
    XClassHint hint{name, windowClass};
    XSetClassHint(display, window, &hint);
    XChangeProperty(display, x.root(), x.atom("_NET_CLIENT_LIST"), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&window), 1);
    XChangeProperty(display, x.root(), x.atom("_NET_ACTIVE_WINDOW"), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&window), 1);
    XSync(display, False);
    return window;
}

void BM_FrontWindowTitleChanges(benchmark::State& state) {
    X11Connection* x = X11Connection::shared();
    if (!x) {
        state.SkipWithError("no X display");
        return;
    }
    const Window window = frontWindow(*x);
    std::unique_ptr<Workspace> workspace = Workspace::createDefault();
    QProcess flood;
    flood.start(QCoreApplication::applicationFilePath(),
                {kFloodFlag, QString::number(window), QString::number(state.range(0))});
    if (!flood.waitForStarted(5000)) {
        state.SkipWithError("the flooding program did not start");
        return;
    }
    qint64 titles = 0;
    QObject::connect(workspace.get(), &Workspace::frontApplicationChanged, [&titles] { ++titles; });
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
    state.counters["core"] = busy / std::max(wall, 1e-9);
    state.counters["titles_read/s"] = double(titles) / std::max(wall, 1e-9);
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

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], kFloodFlag) == 0)
        return floodTitle(Window(std::strtoul(argv[2], nullptr, 10)), std::atoi(argv[3]));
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
