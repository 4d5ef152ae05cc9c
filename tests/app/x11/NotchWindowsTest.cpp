#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "app/AppDelegate.h"
#include "fakes/FakeManagedService.h"
#include "notch/NotchPanel.h"
#include "notch/NotchWindowController.h"
#include "platform/LoginServices.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

namespace {

TEST(NotchWindowsTest, OneNotchStandsAtTheTopCentreOfEachScreen) {
    Platform::install(std::make_unique<UserDefaults>(QString()));
    // Never the user's own login entry and keep-alive unit.
    Platform::install(std::make_unique<LoginServices>(std::make_unique<FakeManagedService>(),
                                                      std::make_unique<FakeKeepAliveAgent>()));
    ASSERT_EQ(QGuiApplication::screens().size(), 2);

    AppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    // The panels' screens and frames are read below, so each window has to be on the display
    // first.
    for (const auto& controller : delegate.controllers())
        ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->panel()));

    ASSERT_EQ(delegate.controllers().size(), 2u);
    QList<QScreen*> used;
    for (const auto& controller : delegate.controllers()) {
        NotchPanel* panel = controller->panel();
        ASSERT_TRUE(panel->isVisible());
        QScreen* screen = panel->screen();
        used.append(screen);
        const QRect frame = screen->geometry();
        EXPECT_EQ(panel->frame().top(), frame.top());
        EXPECT_NEAR(panel->frame().center().x(), frame.center().x(), 1);
        EXPECT_TRUE(panel->flags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(panel->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    }
    // Two panels on one screen would both pass the checks in the loop, which compare each panel
    // with whichever screen it is on; this rules that out.
    EXPECT_NE(used[0], used[1]);
    EXPECT_TRUE(Platform::get<UserDefaults>().boolValue("hotkey"));
}

}  // namespace
