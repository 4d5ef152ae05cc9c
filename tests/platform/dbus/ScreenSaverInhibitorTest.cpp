/*
 * Runs the screen saver inhibitor against a mock on the session bus, and once with no screen saver
 * there. The caller gets an id at once, while the bus answers later, so the tests run the event
 * loop before they judge the calls or the refusal.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QTest>

#include "platform/dbus/MockScreenSaver.h"
#include "platform/linux/ScreenSaverInhibitor.h"

namespace {

TEST(ScreenSaverInhibitorTest, InhibitsUnderTheNameAndReleasesTheCookie) {
    MockScreenSaver saver;
    ASSERT_TRUE(saver.isRunning());
    ScreenSaverInhibitor inhibitor(QDBusConnection::sessionBus());
    QObject context;
    bool refused = false;
    const quint32 id =
        inhibitor.preventDisplaySleep("Brimlet: nie usypiaj", &context, [&] { refused = true; });
    EXPECT_NE(id, 0u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return saver.calls("Inhibit").size() == 1; }, 5000));
    EXPECT_EQ(saver.calls("Inhibit").first(), (QVariantList{"Brimlet", "Brimlet: nie usypiaj"}));

    inhibitor.release(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return saver.calls("UnInhibit").size() == 1; }, 5000));
    // UnInhibit is checked for the cookie 7, not for the id that the caller holds.
    EXPECT_EQ(saver.calls("UnInhibit").first(), QVariantList{7u});
    inhibitor.release(id);  // a second release has nothing left to end
    // A released id is not handed out again for the next assertion.
    EXPECT_NE(inhibitor.preventDisplaySleep("Brimlet: nie usypiaj", &context, [] {}), id);
    QCoreApplication::processEvents();
    EXPECT_FALSE(refused);
}

TEST(ScreenSaverInhibitorTest, WithoutAScreenSaverTheAssertionIsRefused) {
    ScreenSaverInhibitor inhibitor(QDBusConnection::sessionBus());
    QObject context;
    bool refused = false;
    const quint32 id =
        inhibitor.preventDisplaySleep("Brimlet: nie usypiaj", &context, [&] { refused = true; });
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return refused; }, 5000));
    // The caller still holds the id after a refusal, so releasing it must be accepted.
    inhibitor.release(id);
}

}  // namespace
