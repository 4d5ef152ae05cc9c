#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QWindow>

#include "platform/FullScreenProbe.h"

namespace {

void xprop(const QStringList& args) {
    QProcess process;
    process.start("xprop", args);
    ASSERT_TRUE(process.waitForFinished(5000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

TEST(X11FullScreenProbeTest, ReadsTheStateOfTheActiveWindowOfTheProcess) {
    using Answer = FullScreenProbe::Answer;
    auto probe = FullScreenProbe::createDefault();
    const qint64 pid = QCoreApplication::applicationPid();
    // Another test of this program may have left one of its windows active.
    xprop({"-root", "-f", "_NET_ACTIVE_WINDOW", "32i", "-set", "_NET_ACTIVE_WINDOW", "0"});
    EXPECT_EQ(probe->focusedWindowOf(pid), Answer::NoAnswer);  // nothing active yet

    QWindow windowed;
    windowed.resize(100, 100);
    windowed.show();
    QWindow fullScreen;
    fullScreen.showFullScreen();  // without a window manager Qt sets the state itself
    QCoreApplication::processEvents();
    auto activate = [](const QWindow& window) {
        const QString id = QString::number(window.winId());
        xprop({"-root", "-f", "_NET_ACTIVE_WINDOW", "32i", "-set", "_NET_ACTIVE_WINDOW", id});
    };

    activate(windowed);
    EXPECT_EQ(probe->focusedWindowOf(pid), Answer::Windowed);
    EXPECT_EQ(probe->focusedWindowOf(pid + 1), Answer::NoAnswer);  // another process's window
    activate(fullScreen);
    EXPECT_EQ(probe->focusedWindowOf(pid), Answer::FullScreen);

    // A window that went away is no answer, not the end of the process.
    xprop({"-root", "-f", "_NET_ACTIVE_WINDOW", "32i", "-set", "_NET_ACTIVE_WINDOW", "12345"});
    EXPECT_EQ(probe->focusedWindowOf(pid), Answer::NoAnswer);
}

}  // namespace
