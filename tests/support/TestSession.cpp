#include "support/TestSession.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QStringList>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

std::vector<pid_t>& children() {
    static std::vector<pid_t> pids;
    return pids;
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
        const int devnull = open("/dev/null", O_WRONLY);
        if (childFd != STDERR_FILENO) dup2(devnull, STDERR_FILENO);
        std::vector<QByteArray> storage;
        std::vector<char*> argv;
        for (const QString& a : args) storage.push_back(a.toLocal8Bit());
        for (auto& s : storage) argv.push_back(s.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    *readFd = fds[0];
    if (pid > 0) children().push_back(pid);
    return pid;
}

QString TestSession::startPrivateBus() {
    int fd = -1;
    if (spawnWithPipe({"dbus-daemon", "--session", "--nofork", "--print-address=3"}, &fd, 3) <= 0)
        return {};
    const QString address = readLine(fd);
    close(fd);
    if (!address.isEmpty()) setenv("DBUS_SESSION_BUS_ADDRESS", address.toLocal8Bit(), 1);
    return address;
}

QString TestSession::startXvfb(const QStringList& screens) {
    QStringList args{"Xvfb", "-displayfd", "3", "-nolisten", "tcp"};
    int n = 0;
    for (const QString& s : screens) args << "-screen" << QString::number(n++) << s;
    int fd = -1;
    if (spawnWithPipe(args, &fd, 3) <= 0) return {};
    const QString number = readLine(fd);
    close(fd);
    if (number.isEmpty()) return {};
    const QString display = ":" + number;
    setenv("DISPLAY", display.toLocal8Bit(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    return display;
}

TestSession::TestSession() {
    const QString peers = qEnvironmentVariable("BRIMLET_TEST_PEERS");
    // Views draw offscreen with the software renderer unless a test needs X.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_QUICK_BACKEND", "software", 0);
    if (peers.contains("dbus") && startPrivateBus().isEmpty())
        fprintf(stderr, "TestSession: could not start a private D-Bus session bus\n");
    if (peers.contains("x11") && startXvfb({"1280x800x24", "1024x768x24"}).isEmpty())
        fprintf(stderr, "TestSession: could not start Xvfb\n");
}

TestSession::~TestSession() {
    for (pid_t pid : children()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    children().clear();
}
