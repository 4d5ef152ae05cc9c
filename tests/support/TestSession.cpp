#include "support/TestSession.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "support/ChildProcesses.h"
#include "support/PrivateBus.h"
#include "support/TestFonts.h"

namespace {

// One X screen as large as the monitors may span, no input devices, no
// console of its own.
constexpr const char* kDummyXorgConfig = R"(Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 8192 4096
    EndSubSection
EndSection
)";

// A camera of colour bars inside the PipeWire server itself, so that it
// serves every capture that comes and goes.
constexpr const char* kTestCameraConfig = R"(context.objects = [
    { factory = spa-node-factory
      args = { factory.name = videotestsrc
               library.name = videotestsrc/libspa-videotestsrc
               node.name = test-camera
               node.description = "Test camera"
               media.class = Video/Source } }
]
)";

std::vector<pid_t>& children() {
    static std::vector<pid_t> pids;
    return pids;
}

// In a child after fork: it ends with the test process, also one that
// crashed, and runs `args`.
[[noreturn]] void exec(const QStringList& args) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    std::vector<QByteArray> storage;
    std::vector<char*> argv;
    for (const QString& a : args) storage.push_back(a.toLocal8Bit());
    for (auto& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// Polls `condition` until it holds or ten seconds pass; before the
// application object there is no event loop to wait in.
bool waitUntil(const std::function<bool()>& condition) {
    for (int tries = 0; tries < 500; ++tries) {
        if (condition()) return true;
        usleep(20000);
    }
    return false;
}

// What `command` prints within five seconds; it is ended after them.
QByteArray output(const char* command) {
    constexpr int kBudgetMs = 5000;
    QByteArray text;
    int fds[2];
    if (pipe(fds) != 0) return text;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl("/bin/sh", "sh", "-c", command, nullptr);
        _exit(127);
    }
    close(fds[1]);
    const QDeadlineTimer deadline(kBudgetMs);
    pollfd readable{fds[0], POLLIN, 0};
    while (pid > 0 && poll(&readable, 1, int(deadline.remainingTime())) > 0) {
        char buffer[4096];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, qsizetype(n));
    }
    close(fds[0]);
    if (pid > 0) ChildProcesses::await(pid, int(deadline.remainingTime()));
    return text;
}

QString readLine(int fd) {
    QString line;
    char c = 0;
    while (read(fd, &c, 1) == 1 && c != '\n') line.append(QChar(c));
    return line;
}

}  // namespace

pid_t TestSession::spawnWithPipe(const QStringList& args, int* readFd, int childFd) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (fds[1] != childFd) {
            dup2(fds[1], childFd);
            close(fds[1]);
        }
        // Neither output stays the test's: a peer that outlived the test
        // would keep it open, and ctest waits for its end.
        const int devnull = open("/dev/null", O_WRONLY);
        if (childFd != STDOUT_FILENO) dup2(devnull, STDOUT_FILENO);
        if (childFd != STDERR_FILENO) dup2(devnull, STDERR_FILENO);
        exec(args);
    }
    close(fds[1]);
    *readFd = fds[0];
    if (pid > 0) children().push_back(pid);
    return pid;
}

pid_t TestSession::spawn(const QStringList& args, const QStringList& environment) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
        for (const QString& variable : environment) putenv(strdup(variable.toLocal8Bit()));
        exec(args);
    }
    if (pid > 0) children().push_back(pid);
    return pid;
}

QString TestSession::startPrivateBus() {
    const QString config = PrivateBus::configFile();
    int fd = -1;
    if (config.isEmpty() ||
        spawnWithPipe({"dbus-daemon", "--config-file=" + config, "--nofork", "--print-address=3"},
                      &fd, 3) <= 0)
        return {};
    const QString address = readLine(fd);
    close(fd);
    if (address.isEmpty()) return {};
    setenv("DBUS_SESSION_BUS_ADDRESS", address.toLocal8Bit(), 1);
    setenv(PrivateBus::kAddressVariable, address.toLocal8Bit(), 1);
    return address;
}

QString TestSession::startXvfb(const QStringList& screens) {
    QStringList args{"Xvfb", "-displayfd", "3", "-nolisten", "tcp"};
    int n = 0;
    for (const QString& s : screens) args << "-screen" << QString::number(n++) << s;
    int fd = -1;
    if (spawnWithPipe(args, &fd, 3) <= 0) return {};
    return useDisplay(fd);
}

QString TestSession::startSecondXvfb(const QStringList& arguments) {
    int fd = -1;
    if (spawnWithPipe(QStringList{"Xvfb", "-displayfd", "3", "-nolisten", "tcp"} + arguments, &fd,
                      3) <= 0)
        return {};
    const QString number = readLine(fd);
    close(fd);
    return number.isEmpty() ? QString() : ":" + number;
}

QString TestSession::startDummyXorg() {
    // The folder lives as long as the server: both end with the process.
    static QTemporaryDir folder;
    if (!folder.isValid()) return {};
    QFile config(folder.filePath("xorg.conf"));
    if (!config.open(QIODevice::WriteOnly)) return {};
    config.write(kDummyXorgConfig);
    config.close();
    QDir(folder.path()).mkdir("xorg.conf.d");  // no system snippets
    const QStringList args{"Xorg",
                           "-config",
                           config.fileName(),
                           "-configdir",
                           folder.filePath("xorg.conf.d"),
                           "-logfile",
                           folder.filePath("xorg.log"),
                           "-displayfd",
                           "3",
                           "-nolisten",
                           "tcp",
                           "-noreset",
                           "-novtswitch",
                           "-sharevts"};
    int fd = -1;
    if (spawnWithPipe(args, &fd, 3) <= 0) return {};
    const QString display = useDisplay(fd);
    if (display.isEmpty()) return {};
    // The dummy driver lights its first output at its largest mode.
    const pid_t xrandr = fork();
    if (xrandr == 0) {
        execlp("xrandr", "xrandr", "--output", "DUMMY0", "--mode", "1920x1080", nullptr);
        _exit(127);
    }
    if (xrandr < 0) return {};
    const ChildEnd end = ChildProcesses::await(xrandr, 20000);
    if (!end.ended || end.killed || end.status != 0) return {};
    return display;
}

QString TestSession::startPipeWireCamera() {
    for (const char* program : {"pipewire", "wireplumber", "pw-cli", "pw-metadata"}) {
        if (QStandardPaths::findExecutable(program).isEmpty())
            return QString("%1 is not installed").arg(program);
    }
    // The folder lives as long as the server: both end with the process.
    static QTemporaryDir folder;
    if (!folder.isValid()) return "no temporary folder for PipeWire";
    if (!QDir(folder.path()).mkpath("config/pipewire/pipewire.conf.d"))
        return "no configuration folder for PipeWire";
    QFile config(folder.filePath("config/pipewire/pipewire.conf.d/camera.conf"));
    if (!config.open(QIODevice::WriteOnly) || config.write(kTestCameraConfig) < 0)
        return "the test camera's configuration cannot be written";
    config.close();
    // Clients of this process find the server through its runtime folder;
    // the server and the session manager keep their state in the folder.
    setenv("PIPEWIRE_RUNTIME_DIR", folder.path().toLocal8Bit(), 1);
    const QStringList daemonEnvironment{"HOME=" + folder.path(), "XDG_RUNTIME_DIR=" + folder.path(),
                                        "XDG_CONFIG_HOME=" + folder.filePath("config"),
                                        "XDG_STATE_HOME=" + folder.filePath("state")};
    if (spawn({"pipewire"}, daemonEnvironment) <= 0) return "pipewire does not start";
    if (!waitUntil([&] { return QFileInfo::exists(folder.filePath("pipewire-0")); }))
        return "pipewire does not open its socket";
    if (!waitUntil([] { return output("pw-cli ls Node").contains("Video/Source"); }))
        return "the test camera does not appear in PipeWire (is libspa-0.2-modules installed?)";
    // The session manager links a capture to the camera; it is ready once
    // it has made the camera the default one.
    if (spawn({"wireplumber"}, daemonEnvironment) <= 0) return "wireplumber does not start";
    if (!waitUntil([] {
            return output("pw-metadata -n default 2>/dev/null").contains("default.video.source");
        }))
        return "wireplumber does not take the session (it needs a D-Bus session bus)";
    return {};
}

QString TestSession::useDisplay(int fd) {
    const QString number = readLine(fd);
    close(fd);
    if (number.isEmpty()) return {};
    const QString display = ":" + number;
    setenv("DISPLAY", display.toLocal8Bit(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    return display;
}

TestSession::TestSession(const char* builtInPeers) {
    const QString peers = qEnvironmentVariable("BRIMLET_TEST_PEERS", builtInPeers);
    // The faces a machine happens to have change no result. The folder
    // lives as long as the processes that read it: they end with this one.
    static QTemporaryDir fonts;
    if (!fonts.isValid()) fail("no temporary folder for the tests' fonts");
    if (const QString why = TestFonts::use(TestFonts::chosenTextFace(), fonts.path());
        !why.isEmpty())
        fail("no font configuration of the tests' own: " + why);
    if (peers.contains("gl")) {
        setenv("QT_QUICK_BACKEND", "rhi", 1);
        setenv("QSG_RHI_BACKEND", "opengl", 1);
        // Render on the test's own thread: the threaded loop installs an
        // animation driver for the rest of the process, and a later test
        // could then no longer step the animations itself.
        setenv("QSG_RENDER_LOOP", "basic", 1);
        if (startXvfb({"1280x800x24"}).isEmpty()) fail("could not start Xvfb for OpenGL");
    }
    // A bus test without an X server of its own never reaches the user's (a
    // peer process of an X test, started with "none", keeps its parent's).
    if (peers.contains("dbus") && !peers.contains("x11") && !peers.contains("gl") &&
        !peers.contains("randr"))
        unsetenv("DISPLAY");
    // Views draw offscreen with the software renderer unless a test needs X.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_QUICK_BACKEND", "software", 0);
    // GStreamer and GIO read GSettings; through dconf they would hold a
    // connection to the private bus that raises SIGTERM when the bus stops.
    setenv("GSETTINGS_BACKEND", "memory", 0);
    // No test reaches the machine's buses: a peer process keeps the private
    // bus its parent gave it, and every other process finds none at once,
    // instead of the user's session or one launched that it may wait on. The
    // system bus is one only where a test hands its own bus to a program.
    if (qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS") !=
        qEnvironmentVariable(PrivateBus::kAddressVariable, PrivateBus::kNone))
        setenv("DBUS_SESSION_BUS_ADDRESS", PrivateBus::kNone, 1);
    setenv("DBUS_SYSTEM_BUS_ADDRESS", PrivateBus::kNone, 1);
    // The camera's session manager needs a bus.
    if ((peers.contains("dbus") || peers.contains("camera")) && startPrivateBus().isEmpty())
        fail("could not start a private D-Bus session bus (dbus-daemon)");
    if (peers.contains("x11") && startXvfb({"1280x800x24", "1024x768x24"}).isEmpty())
        fail("could not start Xvfb");
    if (peers.contains("randr") && startDummyXorg().isEmpty())
        fail("could not start Xorg with the dummy driver (xserver-xorg-video-dummy)");
    if (peers.contains("camera")) {
        const QString why = startPipeWireCamera();
        if (!why.isEmpty()) fail("no PipeWire camera: " + why);
    }
}

// A test whose peer is missing would only wait for it and fail late, or
// hang: the whole binary fails at once instead, naming the peer.
void TestSession::fail(const QString& why) {
    fprintf(stderr, "TestSession: %s\n", qPrintable(why));
    endChildren();
    _exit(1);
}

void TestSession::endChildren() {
    // What the tests left running below this process goes first: it may be
    // a client of the peers. Its owner, if any, still reaps it.
    std::vector<pid_t> strays;
    for (pid_t child : ChildProcesses::children(getpid())) {
        if (std::find(children().begin(), children().end(), child) != children().end()) continue;
        strays.push_back(child);
        for (pid_t below : ChildProcesses::descendants(child)) strays.push_back(below);
    }
    for (pid_t pid : strays)
        fprintf(stderr, "TestSession: %s was left running by the tests\n",
                ChildProcesses::describe(pid).c_str());
    ChildProcesses::end(strays, kStrayGraceMs, false);
    std::vector<std::string> peers;
    for (pid_t pid : children()) peers.push_back(ChildProcesses::describe(pid));
    const std::vector<ChildEnd> ends = ChildProcesses::end(children());
    for (size_t i = 0; i < ends.size(); ++i) {
        if (!ends[i].ended)
            fprintf(stderr, "TestSession: peer %s does not end even at SIGKILL\n",
                    peers[i].c_str());
        else if (ends[i].killed)
            fprintf(stderr, "TestSession: peer %s did not end at SIGTERM and was killed\n",
                    peers[i].c_str());
    }
    children().clear();
}

TestSession::~TestSession() {
    endChildren();
}
