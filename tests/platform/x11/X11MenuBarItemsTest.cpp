/*
 * Shows windows of its own process and asks whether that process has an open menu: a mapped window
 * typed as a drop-down menu counts, an ordinary or hidden one does not. The type is written from
 * outside with xprop.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QWindow>

#include "platform/MenuBarItems.h"
#include "support/WaitFor.h"

namespace {

// Types a window as menus of toolkits do.
void typeAs(const QWindow& window, const char* type) {
    QProcess xprop;
    // 32a stores the value as an atom, the form this property has.
    xprop.start("xprop", {"-id", QString::number(window.winId()), "-f", "_NET_WM_WINDOW_TYPE",
                          "32a", "-set", "_NET_WM_WINDOW_TYPE", type});
    ASSERT_TRUE(xprop.waitForFinished(5000));
    ASSERT_EQ(xprop.exitCode(), 0) << xprop.readAllStandardError().toStdString();
}

TEST(X11MenuBarItemsTest, AnOpenMenuIsAMappedPopUpMenuWindowOfTheProcess) {
    auto items = MenuBarItems::createDefault();
    const qint64 pid = QCoreApplication::applicationPid();
    EXPECT_FALSE(items->canReadItems());
    EXPECT_TRUE(items->itemSpans(pid).isEmpty());

    QWindow window;  // an ordinary window is no menu
    window.resize(100, 100);
    window.show();
    ASSERT_TRUE(waitFor([&] { return window.isExposed(); }));
    EXPECT_FALSE(items->hasOpenMenu(pid));

    QWindow menu;
    menu.setFlags(Qt::Popup);
    menu.setGeometry(20, 30, 120, 200);
    menu.show();
    ASSERT_TRUE(waitFor([&] { return menu.isExposed(); }));
    typeAs(menu, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU");
    EXPECT_TRUE(items->hasOpenMenu(pid));
    // The same window must not count for another process id.
    EXPECT_FALSE(items->hasOpenMenu(pid + 1));

    menu.hide();
    // Hiding reaches the server asynchronously, so the answer is polled.
    EXPECT_TRUE(waitFor([&] { return !items->hasOpenMenu(pid); }));
}

}  // namespace
