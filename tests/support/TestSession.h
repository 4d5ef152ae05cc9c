#pragma once

#include <sys/types.h>

#include <QString>

// Peers a test binary may need, started before the application object and
// named by BRIMLET_TEST_PEERS: a private D-Bus session bus ("dbus") and an X
// server of its own under Xvfb ("x11"). Both end with the test process.
class TestSession {
public:
    TestSession();
    ~TestSession();

    // Each returns the address or display it set in the environment, or "".
    static QString startPrivateBus();
    static QString startXvfb(const QStringList& screens);

private:
    static pid_t spawnWithPipe(const QStringList& args, int* readFd, int childFd);
};
