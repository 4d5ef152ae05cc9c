/*
 * Checks that the display is kept awake through a chain of back ends, the screen saver service on
 * the bus before the X server's own saver. The effect is observed from outside: a separate X
 * connection shortens the server's timeout and watches whether the saver comes on, while a mock
 * service records the calls it gets. Refusals arrive through a callback, so the tests run the
 * event loop before judging them.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QTest>

#include "platform/dbus/MockScreenSaver.h"
#include "platform/linux/ChainedPowerAssertions.h"
#include "platform/linux/ScreenSaverInhibitor.h"
#include "platform/linux/X11ScreenSaverSuspend.h"
#include "support/TestSession.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace {

// The X server's screen saver with a one-second timeout, as another client
// sees it.
class ServerSaver {
public:
    ServerSaver() : m_display(XOpenDisplay(nullptr)) {
        XSetScreenSaver(m_display, 1, 0, DontPreferBlanking, AllowExposures);
        XResetScreenSaver(m_display);
        XSync(m_display, False);
    }
    ~ServerSaver() {
        // The settings belong to the server and outlive this connection, so a running saver is
        // ended and the timeout set to 0, which disables it for the tests that follow.
        XResetScreenSaver(m_display);
        XSetScreenSaver(m_display, 0, 0, DefaultBlanking, DefaultExposures);
        XCloseDisplay(m_display);
    }
    bool on() {
        XScreenSaverInfo info{};
        XScreenSaverQueryInfo(m_display, DefaultRootWindow(m_display), &info);
        return info.state == ScreenSaverOn;
    }
    // Whether the saver comes on within three seconds of idleness.
    bool comesOn() {
        // Ends a saver that is already on and restarts the idle time, so an earlier activation
        // cannot count; XSync has the server do so before the first query.
        XResetScreenSaver(m_display);
        XSync(m_display, False);
        // Three seconds leave room around the one-second timeout; a false result takes all of
        // them.
        return QTest::qWaitFor([&] { return on(); }, 3000);
    }

private:
    Display* m_display;
};

std::unique_ptr<PowerAssertions> busThenServer() {
    std::vector<std::unique_ptr<PowerAssertions>> backends;
    // The order of this list is the order in which the back ends are asked.
    backends.push_back(std::make_unique<ScreenSaverInhibitor>(QDBusConnection::sessionBus()));
    backends.push_back(std::make_unique<X11ScreenSaverSuspend>());
    return std::make_unique<ChainedPowerAssertions>(std::move(backends));
}

TEST(KeepAwakeTest, WithoutAScreenSaverOnTheBusTheServersSaverIsSuspendedWhileHeld) {
    ServerSaver saver;
    ASSERT_TRUE(saver.comesOn());  // armed, as on a bare window manager
    auto assertions = busThenServer();
    QObject context;
    bool refused = false;
    const quint32 id =
        assertions->preventDisplaySleep("Brimlet: nie usypiaj", &context, [&] { refused = true; });
    EXPECT_FALSE(saver.comesOn());
    // A back end that refuses is not reported while a later one takes the request.
    EXPECT_FALSE(refused);

    assertions->release(id);
    EXPECT_TRUE(saver.comesOn());
}

TEST(KeepAwakeTest, TheDesktopsScreenSaverIsAskedFirst) {
    MockScreenSaver desktop;
    ASSERT_TRUE(desktop.isRunning());
    ServerSaver saver;
    auto assertions = busThenServer();
    QObject context;
    bool refused = false;
    const quint32 id =
        assertions->preventDisplaySleep("Brimlet: nie usypiaj", &context, [&] { refused = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.calls("Inhibit").size() == 1; }, 5000));
    // The server's own saver is left to the desktop's.
    EXPECT_TRUE(saver.comesOn());
    assertions->release(id);
    // The release has to reach the back end that took the request, here the one on the bus.
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.calls("UnInhibit").size() == 1; }, 5000));
    EXPECT_FALSE(refused);
}

TEST(KeepAwakeTest, AServerWithoutTheExtensionsRefuses) {
    const QString bare =
        TestSession::startSecondXvfb({"-extension", "MIT-SCREEN-SAVER", "-extension", "DPMS"});
    ASSERT_FALSE(bare.isEmpty());
    Display* display = XOpenDisplay(bare.toLocal8Bit());
    ASSERT_NE(display, nullptr);
    {
        // Scoped so that it is destroyed before the display it was given is closed.
        X11ScreenSaverSuspend suspend(display);
        QObject context;
        bool refused = false;
        suspend.preventDisplaySleep("Brimlet: nie usypiaj", &context, [&] { refused = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return refused; }, 5000));
    }
    XCloseDisplay(display);
}

TEST(KeepAwakeTest, EveryBackEndRefusingRefusesOnceAndAReleaseAfterwardsIsHarmless) {
    std::vector<std::unique_ptr<PowerAssertions>> backends;
    // No service owns the screen saver's name here, so both back ends refuse.
    backends.push_back(std::make_unique<ScreenSaverInhibitor>(QDBusConnection::sessionBus()));
    backends.push_back(std::make_unique<ScreenSaverInhibitor>(QDBusConnection::sessionBus()));
    ChainedPowerAssertions assertions(std::move(backends));
    QObject context;
    int refusals = 0;
    const quint32 id =
        assertions.preventDisplaySleep("Brimlet: nie usypiaj", &context, [&] { ++refusals; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return refusals == 1; }, 5000));
    // The wait above ends at the first refusal; this one gives a second the time to show up.
    QTest::qWait(100);
    EXPECT_EQ(refusals, 1);
    assertions.release(id);
}

}  // namespace
