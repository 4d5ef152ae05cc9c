#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QTest>

#include "platform/linux/ScreenSaverInhibitor.h"
#include "support/DBusMock.h"

namespace {

const QString kPath = "/org/freedesktop/ScreenSaver";
const QString kInterface = "org.freedesktop.ScreenSaver";

// The desktop's screen saver as a bare mock object on the test's private bus.
class MockScreenSaver : public DBusMock {
public:
    MockScreenSaver() : DBusMock(kInterface, kPath, kInterface) {
        mock(kPath, "AddMethod", {kInterface, "Inhibit", "ss", "u", "ret = dbus.UInt32(7)"});
        mock(kPath, "AddMethod", {kInterface, "UnInhibit", "u", "", ""});
    }

    // The arguments of every call of `method` so far.
    QList<QVariantList> calls(const QString& method) { return methodCalls(kPath, method); }
};

TEST(ScreenSaverInhibitorTest, InhibitsUnderTheNameAndReleasesTheCookie) {
    MockScreenSaver saver;
    ASSERT_TRUE(saver.isRunning());
    ScreenSaverInhibitor inhibitor(QDBusConnection::sessionBus());
    const quint32 id = inhibitor.preventDisplaySleep("Brimlet: nie usypiaj");
    EXPECT_NE(id, 0u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return saver.calls("Inhibit").size() == 1; }, 5000));
    EXPECT_EQ(saver.calls("Inhibit").first(), (QVariantList{"Brimlet", "Brimlet: nie usypiaj"}));

    inhibitor.release(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return saver.calls("UnInhibit").size() == 1; }, 5000));
    EXPECT_EQ(saver.calls("UnInhibit").first(), QVariantList{7u});
    inhibitor.release(id);  // a second release has nothing left to end
    EXPECT_NE(inhibitor.preventDisplaySleep("Brimlet: nie usypiaj"), id);
}

TEST(ScreenSaverInhibitorTest, WithoutAScreenSaverNothingIsReleased) {
    ScreenSaverInhibitor inhibitor(QDBusConnection::sessionBus());
    const quint32 id = inhibitor.preventDisplaySleep("Brimlet: nie usypiaj");
    EXPECT_NE(id, 0u);
    inhibitor.release(id);
}

}  // namespace
