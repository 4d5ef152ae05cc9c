#pragma once

#include <sys/types.h>

#include <QString>
#include <QStringList>

// Peers a test binary may need, started before the application object and
// named by BRIMLET_TEST_PEERS, else by the binary's own list: a private D-Bus
// session bus that starts only the services the test provides ("dbus",
// support/PrivateBus.h), an X server of its own under Xvfb with two X screens
// ("x11"), Xvfb with views drawn by the OpenGL scene graph through Mesa's
// software rasteriser ("gl"), or Xorg's dummy driver with one X screen of 16
// RandR outputs, DUMMY0 on at 1920×1080 and the others off ("randr"), or a
// PipeWire server of its own with a session manager on a private bus and a
// camera of colour bars in it ("camera"). All end with the test process,
// also one that crashed; at its end, also whatever else the tests left
// running below it, each within seconds.
class TestSession {
public:
    explicit TestSession(const char* builtInPeers);
    ~TestSession();

    // Each returns the address or display it set in the environment, or "".
    static QString startPrivateBus();
    static QString startXvfb(const QStringList& screens);
    // Another Xvfb of one screen started with `arguments` (such as
    // "-extension DPMS"), beside the test's own: its display, or "". The
    // environment keeps naming the test's own.
    static QString startSecondXvfb(const QStringList& arguments);
    static QString startDummyXorg();
    // "" once the server lists the test camera, else why it does not.
    static QString startPipeWireCamera();

private:
    // What the tests left running beside the peers has this long after
    // SIGTERM.
    static constexpr int kStrayGraceMs = 1000;

    [[noreturn]] static void fail(const QString& why);
    // Ends every process below this one, each within a deadline.
    static void endChildren();
    static pid_t spawnWithPipe(const QStringList& args, int* readFd, int childFd);
    // Starts `args` with `environment` (NAME=value) added, its output
    // discarded.
    static pid_t spawn(const QStringList& args, const QStringList& environment = {});
    static QString useDisplay(int fd);
};
