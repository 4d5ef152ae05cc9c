#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QWindow>

#include "platform/Mouse.h"
#include "platform/Workspace.h"
#include "support/XdoTool.h"

namespace {

// Sets (or, with no windows, removes) a 32-bit property of the root window as
// a window manager would.
void setRootWindows(const char* property, const QStringList& windowIds) {
    QProcess xprop;
    if (windowIds.isEmpty())
        xprop.start("xprop", {"-root", "-remove", property});
    else
        xprop.start("xprop",
                    {"-root", "-f", property, "32i", "-set", property, windowIds.join(',')});
    ASSERT_TRUE(xprop.waitForFinished(5000));
    ASSERT_EQ(xprop.exitCode(), 0) << xprop.readAllStandardError().toStdString();
}

TEST(X11WorkspaceTest, FollowsTheActiveWindowAndTheClientList) {
    auto workspace = Workspace::createDefault();
    QWindow window;
    window.resize(100, 100);
    window.show();
    const QString id = QString::number(window.winId());
    QCoreApplication::processEvents();

    QSignalSpy launched(workspace.get(), &Workspace::applicationLaunched);
    setRootWindows("_NET_CLIENT_LIST", {id});
    ASSERT_TRUE(launched.wait(5000));
    const auto app = launched.at(0).at(0).value<RunningApplication>();
    EXPECT_EQ(app.pid, QCoreApplication::applicationPid());
    EXPECT_FALSE(app.bundleId.isEmpty());

    QSignalSpy front(workspace.get(), &Workspace::frontApplicationChanged);
    setRootWindows("_NET_ACTIVE_WINDOW", {id});
    ASSERT_TRUE(front.wait(5000));
    ASSERT_TRUE(workspace->frontApplication().has_value());
    EXPECT_EQ(workspace->frontApplication()->pid, QCoreApplication::applicationPid());

    // The front window takes another class, as LibreOffice's start centre
    // does when it opens a document: it is that application from then on.
    QSignalSpy launchedAgain(workspace.get(), &Workspace::applicationLaunched);
    ASSERT_EQ(QProcess::execute("xdotool", {"set_window", "--classname", "libreoffice", "--class",
                                            "libreoffice-writer", id}),
              0);
    ASSERT_TRUE(launchedAgain.wait(5000));
    EXPECT_EQ(launchedAgain.at(0).at(0).value<RunningApplication>().windowClass,
              "libreoffice-writer");
    ASSERT_TRUE(workspace->frontApplication().has_value());
    EXPECT_EQ(workspace->frontApplication()->windowClass, "libreoffice-writer");
    EXPECT_EQ(workspace->runningApplications().size(), 1) << "the old class is gone";

    // A second window of the same application is no launch, but a change of
    // its windows.
    QWindow second;
    second.resize(50, 50);
    second.show();
    QCoreApplication::processEvents();
    const QString secondId = QString::number(second.winId());
    ASSERT_EQ(QProcess::execute("xdotool", {"set_window", "--classname", "libreoffice", "--class",
                                            "libreoffice-writer", secondId}),
              0);
    QSignalSpy windows(workspace.get(), &Workspace::windowsChanged);
    setRootWindows("_NET_CLIENT_LIST", {id, secondId});
    ASSERT_TRUE(windows.wait(5000));
    EXPECT_EQ(launchedAgain.size(), 1);

    QSignalSpy terminated(workspace.get(), &Workspace::applicationTerminated);
    setRootWindows("_NET_CLIENT_LIST", {});
    ASSERT_TRUE(terminated.wait(5000));
    EXPECT_EQ(windows.size(), 2);
}

TEST(X11MouseTest, ReadsThePointerOfTheWholeDesktop) {
    auto mouse = Mouse::createDefault();
    // xdotool's warp has reached the server once it exits (Qt's own warp is
    // only flushed, and the back end reads on a connection of its own).
    xdotool({"mousemove", "321", "123"});
    EXPECT_EQ(mouse->location().toPoint(), QPoint(321, 123));
    EXPECT_EQ(mouse->pressedButtons(), Qt::NoButton);
}

}  // namespace
