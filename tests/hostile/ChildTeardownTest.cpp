/*
 * Checks that child processes are ended, killed when they ignore SIGTERM, and reaped, whether they
 * are held by pid or by QProcess. Shell scripts act as the children and say "ready" once their
 * signal handling is set up. The last test runs this same binary again with one of the disabled
 * peer tests, which leave a stubborn child and a thread that blocks exit, and checks from outside
 * how that binary ends.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "support/ChildProcesses.h"

namespace {

// Ignores SIGTERM from the moment it says so, as a peer stuck in its own
// shutdown does.
constexpr const char* kDeafToTerm = "trap '' TERM; echo ready; exec sleep 60";

// Starts `script` under sh and waits until it has said "ready" on its
// output, so that the signals below find it as the script set it up.
pid_t startReady(const char* script) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        // The script's output goes to the pipe. Both original descriptors are closed afterwards,
        // so the shell keeps only its standard output.
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl("/bin/sh", "sh", "-c", script, nullptr);
        // Reached only when exec fails. `_exit` leaves without running the exit handlers and stdio
        // flushes copied from the test binary.
        _exit(127);
    }
    // Without this the parent would itself hold the pipe open and never see its end if the script
    // died early.
    close(fds[1]);
    std::string said;
    const QDeadlineTimer deadline(10000);
    pollfd readable{fds[0], POLLIN, 0};
    // Output can arrive in pieces, so it is gathered until the whole word and its newline are
    // there. The remaining time shrinks with each round, which bounds the total wait at ten
    // seconds.
    while (said.find("ready\n") == std::string::npos &&
           poll(&readable, 1, int(deadline.remainingTime())) > 0) {
        char buffer[64];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        said.append(buffer, size_t(n));
    }
    close(fds[0]);
    EXPECT_NE(said.find("ready\n"), std::string::npos) << "the script did not start";
    return pid;
}

bool reaped(pid_t pid) {
    // ECHILD means there is no such child left to wait for. A running child would give 0, and a
    // zombie would give its pid and be reaped by this very call.
    return waitpid(pid, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

bool alive(pid_t pid) {
    // Signal 0 only tests that the process exists. A zombie passes too, so its state is read
    // below.
    if (kill(pid, 0) != 0) return false;
    std::FILE* stat = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (!stat) return false;
    char state = 0;
    // Skips the pid and the name in parentheses: "4242 (sleep) S" yields 'S'. Skipped fields are
    // not counted, so success is 1.
    const bool read = std::fscanf(stat, "%*d (%*[^)]) %c", &state) == 1;
    std::fclose(stat);
    return read && state != 'Z';
}

}  // namespace

TEST(ChildTeardownTest, AChildEndsAtTerminationOrIsKilledAndIsReaped) {
    const struct {
        const char* script;
        bool killed;
        int signal;  // what ended it
    } cases[] = {
        {"echo ready; exec sleep 60", false, SIGTERM},
        {kDeafToTerm, true, SIGKILL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const pid_t pid = startReady(c.script);
        // Stops here on a failed start, because kill takes a pid of -1 to mean every process it
        // may signal.
        ASSERT_GT(pid, 0);
        const ChildEnd end = ChildProcesses::end(pid, 200);
        EXPECT_TRUE(end.ended);
        EXPECT_EQ(end.killed, c.killed);
        // The signal tells the two ways apart: the first script dies of SIGTERM, the second only
        // of SIGKILL.
        EXPECT_TRUE(WIFSIGNALED(end.status) && WTERMSIG(end.status) == c.signal) << end.status;
        EXPECT_TRUE(reaped(pid));
    }
}

TEST(ChildTeardownTest, AChildThatIgnoresTerminationIsKilledAlsoThroughItsQProcess) {
    QProcess deaf;
    deaf.start("/bin/sh", {"-c", kDeafToTerm});
    // The script speaks only after its trap is set, so any output means SIGTERM is already
    // ignored.
    ASSERT_TRUE(deaf.waitForReadyRead(10000));
    const ChildEnd end = ChildProcesses::end(deaf, 200);
    EXPECT_TRUE(end.ended);
    EXPECT_TRUE(end.killed);
    EXPECT_EQ(deaf.state(), QProcess::NotRunning);
    // QProcess reports death by a signal as a crash.
    EXPECT_EQ(deaf.exitStatus(), QProcess::CrashExit);
}

TEST(ChildTeardownTest, AWaitGivesTheChildItsTimeBeforeEndingIt) {
    // Exit code 4 can come only from the script running to its end; a child ended early would show
    // a signal instead.
    const pid_t quick = startReady("echo ready; sleep 0.2; exit 4");
    ASSERT_GT(quick, 0);
    const ChildEnd ended = ChildProcesses::await(quick, 10000);
    EXPECT_TRUE(ended.ended);
    EXPECT_FALSE(ended.killed);
    EXPECT_TRUE(WIFEXITED(ended.status) && WEXITSTATUS(ended.status) == 4) << ended.status;
    EXPECT_TRUE(reaped(quick));

    const pid_t deaf = startReady(kDeafToTerm);
    ASSERT_GT(deaf, 0);
    // This child sleeps for a minute and ignores SIGTERM, so both short allowances run out and it
    // must be killed.
    const ChildEnd killed = ChildProcesses::await(deaf, 100, 100);
    EXPECT_TRUE(killed.ended);
    EXPECT_TRUE(killed.killed);
    EXPECT_TRUE(reaped(deaf));
}

// Run as a peer by the test below: it leaves a child that ignores SIGTERM
// and a thread that an exit handler waits for, which never ends.
struct HeldExit {
    std::thread thread;
    // The join never returns, as the thread loops forever, so the exit handler that runs this is
    // stuck.
    ~HeldExit() { thread.join(); }
};

void holdTheExit() {
    const pid_t child = startReady(kDeafToTerm);
    std::printf("child %d\n", int(child));
    // Standard output is a pipe here and so is buffered. The flush at exit might never be reached,
    // so the line is pushed out now.
    std::fflush(stdout);
    // Static, so the destructor runs when the process exits and not when the test returns; the
    // test's result is settled by then.
    static HeldExit held{std::thread([] {
        pthread_setname_np(pthread_self(), "holds-exit");
        for (;;) pause();
    })};
}

TEST(ChildTeardownPeer, DISABLED_PassesAndHoldsItsExit) {
    holdTheExit();
}

TEST(ChildTeardownPeer, DISABLED_FailsAndHoldsItsExit) {
    holdTheExit();
    ADD_FAILURE() << "failing on purpose";
}

TEST(ChildTeardownTest, ABinaryHeldAfterItsLastTestEndsWithItsResultAndNamesWhatHeldIt) {
    const struct {
        const char* test;
        int result;
    } cases[] = {
        {"DISABLED_PassesAndHoldsItsExit", 0},
        {"DISABLED_FailsAndHoldsItsExit", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.test);
        QProcess peer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("BRIMLET_TEST_PEERS", "none");
        // After the session has ended what the test left (its strays have
        // a second after SIGTERM), while the exit handlers run.
        environment.insert("BRIMLET_TEST_EXIT_DEADLINE_MS", "3000");
        peer.setProcessEnvironment(environment);
        // The filter picks one peer test, and the second flag is needed because its name starts
        // with DISABLED_.
        peer.start(QCoreApplication::applicationFilePath(),
                   {QString("--gtest_filter=ChildTeardownPeer.") + c.test,
                    "--gtest_also_run_disabled_tests"});
        ASSERT_TRUE(peer.waitForFinished(60000));
        const QString output = peer.readAllStandardOutput();
        const QString errors = peer.readAllStandardError();
        // The held binary must still end with an exit code of its own, which a death by signal
        // would not give.
        EXPECT_EQ(peer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(peer.exitCode(), c.result) << errors.toStdString();
        EXPECT_TRUE(errors.contains("static destructors")) << errors.toStdString();
        EXPECT_TRUE(errors.contains("\"holds-exit\"")) << errors.toStdString();
        // The child it left is killed too: none outlives the binary.
        EXPECT_TRUE(errors.contains("sleep 60")) << errors.toStdString();
        // From "child 4242\n" this takes what follows "child " up to the line end, giving 4242.
        // Missing text gives 0, which the assertion below catches.
        const pid_t child = output.section("child ", 1).section('\n', 0, 0).toInt();
        ASSERT_GT(child, 0) << output.toStdString();
        // The child belongs to the peer, so this process cannot wait for it and polls instead. A
        // zombie that nobody has reaped yet already counts as gone.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !alive(child); }, 10000));
    }
}
