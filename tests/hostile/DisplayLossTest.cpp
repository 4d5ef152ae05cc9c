/*
 * Checks that a change still waiting to be written reaches the settings file when the X server
 * dies under the program. The parent test starts an Xvfb of its own and runs this same binary as a
 * child on it, with the disabled test selected. Once the child prints "ready", the parent kills
 * the server, waits for the child to end and reads the settings file.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "platform/AbruptExit.h"
#include "platform/UserDefaults.h"

namespace {

// Runs in a child process on an X server that the test below stops: a
// change is made a moment before, so its write is still pending.
TEST(DisplayLossChild, DISABLED_ChangesAndWaitsForTheServerToGo) {
    const QString path = qEnvironmentVariable("BRIMLET_TEST_SETTINGS");
    // Without the variable the test was not started by the parent and has no server to lose.
    if (path.isEmpty()) GTEST_SKIP();
    UserDefaults defaults(path);
    AbruptExit::setLastWrites([&] { defaults.flush(); });
    defaults.setValue("note", QString("ostatnie słowa"));
    std::printf("ready\n");
    // Standard output is a pipe here and thus buffered; unflushed, "ready" would not reach the
    // parent in time.
    std::fflush(stdout);
    QTest::qWait(30000);
    FAIL() << "the X server's end went unnoticed";
}

TEST(DisplayLoss, TheLastChangeIsWrittenWhenTheXServerGoesAway) {
    QProcess xvfb;
    xvfb.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x480x24"});
    ASSERT_TRUE(xvfb.waitForReadyRead(10000));
    // With -displayfd 1 the server picks a free display and prints its number, so "5" becomes
    // ":5".
    const QString display = ":" + QString::fromLatin1(xvfb.readLine().trimmed());

    QTemporaryDir dir;
    const QString path = dir.filePath("Brimlet/settings.json");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("BRIMLET_TEST_SETTINGS", path);
    env.insert("BRIMLET_TEST_PEERS", "none");
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests",
                 "--gtest_filter=DisplayLossChild.DISABLED_ChangesAndWaitsForTheServerToGo"});
    QByteArray output;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            child.waitForReadyRead(100);
            output += child.readAllStandardOutput();
            // Also ends when the child has died early, which the check of its state below then
            // reports.
            return output.contains("ready\n") || child.state() == QProcess::NotRunning;
        },
        20000));
    ASSERT_EQ(child.state(), QProcess::Running);

    xvfb.kill();
    xvfb.waitForFinished(5000);
    ASSERT_TRUE(child.waitForFinished(20000));
    EXPECT_NE(child.exitCode(), 0) << "ended by the lost connection, not the test's end";
    EXPECT_EQ(UserDefaults(path).stringValue("note"), "ostatnie słowa");
}

}  // namespace
