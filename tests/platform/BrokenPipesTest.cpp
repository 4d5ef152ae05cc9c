/*
 * Checks that losing the reader of its error output neither kills the program nor loses settings.
 * The parent test starts this same binary again as a child, with error output and standard output
 * on pipes, waits for a ready line, then closes the reading ends. The child logs into the broken
 * pipe, saves a setting and records which signals a program it starts ignores. The parent then
 * examines the exit status and the two files left behind.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <csignal>

#include "platform/BrokenPipes.h"
#include "platform/UserDefaults.h"

extern char** environ;

namespace {

// Run with its error output on a pipe whose reader is gone: it logs, saves a
// setting and says what a program it starts got for SIGPIPE.
TEST(BrokenPipesChild, DISABLED_LogsIntoAPipeNobodyReadsAndSaves) {
    const QString settings = qEnvironmentVariable("BRIMLET_TEST_SETTINGS");
    // Only the parent test sets this variable, so a plain run that includes disabled tests skips
    // here.
    if (settings.isEmpty()) GTEST_SKIP();
    BrokenPipes::survive();
    std::printf("ready\n");
    // Standard output is a pipe here and therefore buffered; without the flush the parent would
    // not see the line and would wait out its limit.
    std::fflush(stdout);
    // Until the reader has gone.
    const char line[] = "a line\n";
    bool gone = false;
    // Tries for about ten seconds. The reader may still be there without reading, but 1000 lines
    // of 7 bytes fit in a Linux pipe, so the write does not block.
    for (int tick = 0; tick < 1000 && !gone; ++tick) {
        gone = ::write(STDERR_FILENO, line, sizeof line - 1) == -1 && errno == EPIPE;
        if (!gone) QThread::msleep(10);
    }
    ASSERT_TRUE(gone);
    qWarning("Brimlet: a line for a reader that is gone");
    qWarning("Brimlet: and one more");
    {
        UserDefaults defaults(settings);
        defaults.setValue("todo.items", QByteArray("[\"mleko\"]"));
        defaults.flush();
    }
    QProcess started;
    // /proc/self is grep itself here, so the line shows the signals ignored by the started
    // program, not by this one.
    started.start("grep", {"SigIgn", "/proc/self/status"});
    ASSERT_TRUE(started.waitForFinished(10000));
    // Handed over in a file, because the parent closes its end of standard output after the ready
    // line.
    QFile out(settings + ".started");
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(started.readAllStandardOutput());
}

TEST(BrokenPipes, ALogLineIntoAPipeWhoseReaderIsGoneLosesNothing) {
    QTemporaryDir dir;
    const QString settings = dir.filePath("settings.json");
    int pipe[2];
    int said[2];
    ASSERT_EQ(::pipe(pipe), 0);
    ASSERT_EQ(::pipe(said), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&actions, said[1], STDOUT_FILENO);
    // The child must not keep the reading ends: as long as it held pipe[0] itself, the pipe would
    // have a reader and EPIPE would never come. The duplicates made above stay open.
    for (int fd : {pipe[0], pipe[1], said[0], said[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray filter =
        "--gtest_filter=BrokenPipesChild.DISABLED_LogsIntoAPipeNobodyReadsAndSaves";
    char* argv[] = {const_cast<char*>(program.constData()),
                    const_cast<char*>("--gtest_also_run_disabled_tests"),
                    const_cast<char*>(filter.constData()), nullptr};
    // Set only around the spawn, which copies the environment, so the child gets it and later
    // tests in this process do not.
    qputenv("BRIMLET_TEST_SETTINGS", QFile::encodeName(settings));
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.constData(), &actions, nullptr, argv, environ);
    qunsetenv("BRIMLET_TEST_SETTINGS");
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    ::close(said[1]);
    ASSERT_EQ(spawned, 0);
    // Once it is past its start, the pager quits.
    QByteArray output;
    char buffer[256];
    // A blocking read could hang on a silent child; this way the loop keeps its limit of 300 tries
    // at 100 ms, about 30 seconds.
    fcntl(said[0], F_SETFL, O_NONBLOCK);
    for (int tick = 0; tick < 300 && !output.contains("ready\n"); ++tick) {
        const ssize_t n = ::read(said[0], buffer, sizeof buffer);
        if (n > 0)
            output.append(buffer, n);
        else
            QThread::msleep(100);
    }
    ::close(pipe[0]);
    ::close(said[0]);
    int status = 0;
    pid_t ended = 0;
    // Polls for up to 30 seconds as well, so a hanging child is killed and reported instead of
    // stalling the whole run.
    for (int tick = 0; tick < 300 && ended == 0; ++tick) {
        ended = ::waitpid(child, &status, WNOHANG);
        if (ended == 0) QThread::msleep(100);
    }
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the child did not end";
    }
    // Death by SIGPIPE would show up here as a signal, not as an exit code.
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(UserDefaults(settings).data("todo.items"), "[\"mleko\"]");
    QFile started(settings + ".started");
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    const QByteArray line = started.readAll().trimmed();
    ASSERT_TRUE(line.startsWith("SigIgn:")) << line.constData();
    // Skips the 7 characters of "SigIgn:" and reads the rest as a hexadecimal mask, in which
    // signal n is bit n - 1. SIGPIPE is 13 on Linux, so its bit is 0x1000.
    const quint64 ignored = line.mid(7).trimmed().toULongLong(nullptr, 16);
    EXPECT_EQ(ignored & (1ULL << (SIGPIPE - 1)), 0u) << "a started program has SIGPIPE back";
}

}  // namespace
