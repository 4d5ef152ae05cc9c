/*
 * Checks who gets a lock file, and what a refusal tells, when the lock is free, held by another
 * process, or its path is something other than a regular file. Another process is needed for the
 * held case, so the test program starts itself again with a filter that runs just the holder test,
 * passing the path in the environment. The holder prints a line once it has the lock and keeps it
 * until its input closes or it is killed. The parent waits for that line before trying the lock
 * itself.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <future>
#include <thread>

#include "platform/OwnedLockFile.h"

namespace {

// A process that holds the lock at BRIMLET_TEST_LOCK until its input ends.
TEST(OwnedLockFileHolder, DISABLED_HoldsUntilItsInputEnds) {
    const QString path = qEnvironmentVariable("BRIMLET_TEST_LOCK");
    // Without the path in the environment this was not started by a Holder, so a run that includes
    // disabled tests skips it.
    if (path.isEmpty()) GTEST_SKIP();
    OwnedLockFile lock(path);
    ASSERT_EQ(lock.acquire(), std::nullopt);
    std::printf("held\n");
    // Output to a pipe is buffered, so without the flush the parent would not see the line while
    // this process sits in read.
    std::fflush(stdout);
    char byte = 0;
    while (::read(STDIN_FILENO, &byte, 1) > 0) {
    }
}

// Runs the holder test in a child process and ends it on destruction. Call holds() before relying
// on the lock: the constructor returns before the child has taken it.
struct Holder {
    QProcess process;
    explicit Holder(const QString& path) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("BRIMLET_TEST_LOCK", path);
        process.setProcessEnvironment(env);
        process.start(QCoreApplication::applicationFilePath(),
                      {"--gtest_also_run_disabled_tests",
                       "--gtest_filter=OwnedLockFileHolder.DISABLED_HoldsUntilItsInputEnds"});
    }
    bool holds() {
        QByteArray output;
        // Output is gathered across rounds, as the line may arrive in pieces. A child that exits
        // early also stops the wait, so the text is checked once more to tell success from an
        // early exit.
        return QTest::qWaitFor(
                   [&] {
                       process.waitForReadyRead(100);
                       output += process.readAllStandardOutput();
                       return output.contains("held\n") || process.state() == QProcess::NotRunning;
                   },
                   20000) &&
               output.contains("held\n");
    }
    ~Holder() {
        // Closing the child's input ends its read loop and lets it finish normally; kill is for a
        // child still running after 5 seconds.
        process.closeWriteChannel();
        if (!process.waitForFinished(5000)) process.kill();
        process.waitForFinished(5000);
    }
};

// Takes the lock on another thread, so that an open that blocks fails the
// test instead of hanging it; the FIFO's writer then lets it go.
std::optional<OwnedLockFile::Refusal> acquireWithin(OwnedLockFile& lock, const QString& path) {
    auto taking = std::async(std::launch::async, [&] { return lock.acquire(); });
    if (taking.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return taking.get();
    ADD_FAILURE() << "taking the lock hangs";
    // Opening a FIFO for reading blocks until a writer opens it, so this brief open releases the
    // stuck thread.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
    if (fd >= 0) ::close(fd);
    // The thread uses the caller's lock by reference, so it must be done before this returns.
    taking.wait();
    // An empty refusal stands for the hang; the caller then sees a lock that was not taken.
    return OwnedLockFile::Refusal{};
}

// What a crash, a reboot or an earlier version left, and what is no file.
TEST(OwnedLockFile, ALockNobodyHoldsIsTakenWhateverItSaysAndOneThatIsNoFileIsRefused) {
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    // The pid of this very test run: a process that surely exists but doesn't hold the lock. Its
    // number in the file must not count as a holder.
    const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        bool taken;
        const char* reason;
    };
    const auto text = [](const QByteArray& bytes) {
        return [bytes](const QString& path) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
    };
    const Case cases[] = {
        {"empty", text(""), true, ""},
        {"garbage", text("\x01\xff nie blokada\n\n\n"), true, ""},
        {"naming a process that runs, as after a reboot", text(self + "\nBrimlet\n" + host + "\n"),
         true, ""},
        {"naming another host", text("4242\nBrimlet\nstara-nazwa\n"), true, ""},
        {"a FIFO",
         [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path), 0600), 0); }, false,
         "to nie jest zwykły plik"},
        {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); }, false, "folder"},
        {"a link to nowhere",
         [](const QString& path) { ASSERT_TRUE(QFile::link("/nie/ma/tego", path)); }, false,
         "dowiązanie"},
        {"a link to a file",
         [](const QString& path) {
             // The target is a regular file that could be locked by itself, so the refusal has to
             // come from the link.
             ASSERT_TRUE(QFile(path + ".target").open(QIODevice::WriteOnly));
             ASSERT_TRUE(QFile::link(path + ".target", path));
         },
         false, "dowiązanie"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("brimlet.lock");
        c.make(path);
        OwnedLockFile lock(path);
        const auto refused = acquireWithin(lock, path);
        EXPECT_EQ(!refused, c.taken);
        if (!refused) continue;
        // Refused because of what the path is, so no holder may be reported.
        EXPECT_FALSE(refused->holder.has_value());
        EXPECT_TRUE(refused->reason.contains(QString::fromUtf8(c.reason)))
            << refused->reason.toStdString();
    }
}

// A live holder keeps it, whatever its file says; once it is gone the lock is
// free though its file stays; a start that waits takes it the moment it is.
TEST(OwnedLockFile, AProcessThatHoldsItKeepsItUntilItEnds) {
    QTemporaryDir dir;
    const QString path = dir.filePath("brimlet.lock");
    {
        Holder holder(path);
        ASSERT_TRUE(holder.holds());
        QFile::resize(path, 0);  // its note gone: the lock still holds
        OwnedLockFile lock(path);
        const auto refused = lock.acquire();
        ASSERT_TRUE(refused && refused->holder);
        // The holder is still reported, with pid 0 since the emptied file no longer names it.
        EXPECT_EQ(refused->holder->pid, 0);
    }
    {
        Holder holder(path);
        ASSERT_TRUE(holder.holds());
        OwnedLockFile lock(path);
        const auto refused = lock.acquire();
        ASSERT_TRUE(refused && refused->holder);
        EXPECT_EQ(refused->holder->pid, holder.process.processId());
        EXPECT_EQ(refused->holder->host, QSysInfo::machineHostName());
        holder.process.kill();  // no clean end: its file stays
        ASSERT_TRUE(holder.process.waitForFinished(5000));
        ASSERT_TRUE(QFileInfo::exists(path));
        // The same object that was refused above can try again and succeed.
        EXPECT_EQ(lock.acquire(), std::nullopt);
    }
    // A fresh path, so nothing left by the killed holder plays a part here.
    OwnedLockFile waiting(path + ".2");
    Holder holder(path + ".2");
    ASSERT_TRUE(holder.holds());
    // The timer fires in this thread's event loop, which qWaitFor runs below. That is why the
    // waiting acquire goes to a thread of its own: called here, it would keep the holder's input
    // from being closed.
    QTimer::singleShot(300, &holder.process, [&] { holder.process.closeWriteChannel(); });
    // Starts as a refusal, so that nullopt at the end can come only from acquire.
    std::optional<OwnedLockFile::Refusal> refused = OwnedLockFile::Refusal{};
    std::thread taking([&] { refused = waiting.acquire(10); });
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return holder.process.state() == QProcess::NotRunning; }, 10000));
    // The thread writes refused, so it must be joined before the value is read.
    taking.join();
    EXPECT_EQ(refused, std::nullopt);
}

}  // namespace
