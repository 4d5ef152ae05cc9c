/*
 * Starts the built program in a temporary home with something prepared at its lock path, then
 * watches from outside whether a window appears or the process ends. Three rows put an object in
 * the lock's place and expect a window from a process that stays up. In the fourth the test
 * process takes the lock itself through SingleInstance, and the program has to exit with code 0.
 * Windows are found with xdotool, so the test needs that tool and an X display.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "platform/SingleInstance.h"
#include "support/ChildProcesses.h"

// The program itself started with its runtime lock in the way. A lock that
// cannot be used is told in a window, since a start from the menu or at
// login has no one reading its log; a start beside a running Brimlet ends
// without one.
namespace {

constexpr int kWaitMs = 20000;

// The shown windows of `pid` titled "Brimlet".
QStringList windowsOf(qint64 pid) {
    QProcess search;
    search.start("xdotool",
                 {"search", "--onlyvisible", "--pid", QString::number(pid), "--name", "^Brimlet$"});
    // A search that fails to start or takes over five seconds counts as no window, so a polling
    // caller simply asks again.
    if (!search.waitForFinished(5000)) return {};
    return QString::fromUtf8(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

TEST(LockRefusalTest, AnUnusableLockIsShownAndARunningBrimletIsNot) {
    const struct {
        const char* name;
        std::function<bool(const QString& lock)> make;
        bool shown;
    } cases[] = {
        {"fifo", [](const QString& lock) { return ::mkfifo(qPrintable(lock), 0600) == 0; }, true},
        {"folder", [](const QString& lock) { return QDir().mkdir(lock); }, true},
        {"link", [](const QString& lock) { return QFile::link(lock + "-cel", lock); }, true},
        {"held", [](const QString&) { return true; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        const QString run = home.filePath("run");
        ASSERT_TRUE(QDir().mkpath(run));
        ASSERT_TRUE(QFile::setPermissions(
            run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        const QString lock = run + "/brimlet.lock";
        ASSERT_TRUE(c.make(lock));
        // Lives until the end of the pass, so in the held row the lock's holder is still there
        // while the program runs.
        SingleInstance running(lock);
        if (!c.shown) {
            ASSERT_EQ(running.acquire(), std::nullopt);
        }

        // Inherited XDG folders would take precedence over HOME and lead the program out of the
        // temporary home, and an inherited QT_QPA_PLATFORM could put its windows where xdotool
        // cannot see them.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"BRIMLET_TEST_PEERS", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                 "XDG_STATE_HOME", "XDG_CACHE_HOME", "QT_QPA_PLATFORM"})
            environment.remove(name);
        environment.insert("HOME", home.path());
        environment.insert("XDG_RUNTIME_DIR", run);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(BRIMLET_PROGRAM, QStringList());
        ASSERT_TRUE(program.waitForStarted(kWaitMs));
        if (c.shown) {
            // The wait also ends when the program stops, so an early exit fails at the next check
            // without using up the 20 s.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    return program.state() != QProcess::Running ||
                           !windowsOf(program.processId()).isEmpty();
                },
                kWaitMs));
            EXPECT_EQ(program.state(), QProcess::Running) << "it ended without a word";
        } else {
            EXPECT_TRUE(program.waitForFinished(kWaitMs));
            EXPECT_EQ(program.exitCode(), 0);
        }
        ChildProcesses::end(program);
    }
}

}  // namespace
