#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <QTest>
#include <QWindow>

#include "companions/common/FullScreenWatcher.h"
#include "fakes/FakePlatform.h"
#include "platform/Clock.h"
#include "platform/FullScreenProbe.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"

namespace {

void xprop(const QStringList& args) {
    QProcess process;
    process.start("xprop", args);
    ASSERT_TRUE(process.waitForFinished(5000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

// The real workspace, probe and clock on the test's X server: a window made
// active, then put into full screen and out of it by
// changing its state as a window manager does.
TEST(FullScreenWatcherX11Test, FollowsTheActiveWindowsStateAsItChanges) {
    FakePlatform platform;
    Platform::install<Clock>(Clock::createDefault());
    QWindow window;
    window.resize(120, 80);
    window.show();
    QCoreApplication::processEvents();
    const QString id = QString::number(window.winId());
    // Our own windows are never the application in front: this one names
    // the process that runs the test as its owner.
    const qint64 owner = getppid();
    xprop({"-id", id, "-f", "_NET_WM_PID", "32c", "-set", "_NET_WM_PID", QString::number(owner)});
    xprop({"-root", "-f", "_NET_ACTIVE_WINDOW", "32i", "-set", "_NET_ACTIVE_WINDOW", id});
    Platform::install<Workspace>(Workspace::createDefault());
    Platform::install<FullScreenProbe>(FullScreenProbe::createDefault());
    ASSERT_TRUE(QTest::qWaitFor(
        [owner] {
            const auto front = Platform::get<Workspace>().frontApplication();
            return front && front->pid == owner;
        },
        5000));

    FullScreenWatcher& watcher = FullScreenWatcher::shared();
    watcher.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.isChecking(); }, 5000));
    EXPECT_FALSE(watcher.active());

    xprop({"-id", id, "-f", "_NET_WM_STATE", "32a", "-set", "_NET_WM_STATE",
           "_NET_WM_STATE_FULLSCREEN"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return watcher.active(); }, 5000));

    xprop({"-id", id, "-remove", "_NET_WM_STATE"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !watcher.active(); }, 5000));
}

}  // namespace
