/*
 * Checks that only the end of a sleep is reported as a wake. logind is played by a Python process,
 * so the test asks ready() before it connects, then has the mock emit the sleep signals.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include "platform/linux/LinuxSessionEvents.h"
#include "support/ChildProcesses.h"

namespace {

// logind as python3-dbusmock plays it, on the test's private bus.
class MockLogind {
public:
    MockLogind() {
        m_process.start("/usr/bin/python3", {"-m", "dbusmock", "--session", "-t", "logind"});
        // The process starts before it owns its name on the bus. Ten seconds without the name
        // leave ready() false, which the test asserts.
        m_ready = QTest::qWaitFor(
            [] {
                return QDBusConnection::sessionBus().interface()->isServiceRegistered(
                    "org.freedesktop.login1");
            },
            10000);
    }
    bool ready() const { return m_ready; }
    ~MockLogind() { ChildProcesses::end(m_process); }
    void prepareForSleep(bool sleeping) {
        QDBusInterface mock("org.freedesktop.login1", "/org/freedesktop/login1",
                            "org.freedesktop.DBus.Mock");
        mock.call("EmitSignal", "org.freedesktop.login1.Manager", "PrepareForSleep", "b",
                  QVariantList{sleeping});
    }

private:
    QProcess m_process;
    bool m_ready = false;
};

TEST(SessionEventsTest, WakesOnlyWhenLogindSaysTheSleepIsOver) {
    MockLogind logind;
    ASSERT_TRUE(logind.ready());
    LinuxSessionEvents events(QDBusConnection::sessionBus());
    QSignalSpy woke(&events, &SessionEvents::didWake);

    logind.prepareForSleep(true);
    logind.prepareForSleep(false);
    ASSERT_TRUE(woke.wait(5000));
    // Both signals come from one sender and arrive in order, so the one for falling asleep has
    // been handled by now and raised nothing.
    EXPECT_EQ(woke.count(), 1);
}

}  // namespace
