/*
 * Checks reading and setting the screen's brightness through a folder of backlight attributes and
 * the login manager's session. Levels are read from files in a temporary tree, while changes go
 * out as SetBrightness calls to a mocked session, whose Python body writes the file or refuses.
 * Between the call and its answer the backlight reports the level it was asked for, so the tests
 * look both before and after the event loop has turned.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/linux/LogindBacklight.h"
#include "support/DBusMock.h"
#include "support/FixtureTree.h"

namespace {

constexpr char kSession[] = "/org/freedesktop/login1/session/auto";

// A /sys/class/backlight-like folder.
class BacklightTree {
public:
    // `level` counts in the panel's own steps from 0 to `max`; both brightness files start out the
    // same.
    void add(const QString& name, const QString& type, int max, int level) {
        const QByteArray now = QByteArray::number(level);
        writeAttributes(dir.filePath(name), {{"type", type.toLatin1()},
                                             {"max_brightness", QByteArray::number(max)},
                                             {"brightness", now},
                                             {"actual_brightness", now}});
    }
    void write(const QString& name, const QString& file, const QString& text) {
        writeAttributes(dir.filePath(name), {{file, text.toLatin1()}});
    }
    QString path() const { return dir.path(); }

private:
    QTemporaryDir dir;
};

// A login manager whose session writes the level into the tree, as logind
// does, or refuses.
class LogindBacklightTest : public ::testing::Test {
protected:
    // The fixture's backlight is already built when this runs, over a still empty folder, so it
    // must look at the tree when asked. Both panels stand at 0.4, as 400 of 1000 and 40 of 100.
    void SetUp() override {
        ASSERT_TRUE(logind.isRunning());
        logind.mock("/org/freedesktop/login1", "AddSession",
                    {"auto", "seat0", QVariant::fromValue(1000u), "user", true});
        tree.add("intel_backlight", "raw", 1000, 400);
        tree.add("acpi_video0", "firmware", 100, 40);
    }

    // `code` is the Python body of the method. Its arguments are the subsystem, the device name
    // and the level, so args[1] names the folder and args[2] is the step to write.
    void serveSetBrightness(const QString& code) {
        logind.mock(kSession, "AddMethod",
                    {"org.freedesktop.login1.Session", "SetBrightness", "ssu", "", code});
    }

    // The order matters: `backlight` takes its folder from `tree`, which therefore has to be
    // declared before it.
    DBusMock logind{"logind", "org.freedesktop.login1"};
    BacklightTree tree;
    LogindBacklight backlight{QDBusConnection::sessionBus(), tree.path(), kSession};
};

TEST_F(LogindBacklightTest, ThePanelIsTheFirmwareBacklightBeforeARawOne) {
    EXPECT_EQ(backlight.builtInDisplay(), "acpi_video0");
    EXPECT_FLOAT_EQ(*backlight.brightness("acpi_video0"), 0.4f);
    EXPECT_FLOAT_EQ(*backlight.brightness("intel_backlight"), 0.4f);
    EXPECT_FALSE(backlight.brightness("missing"));
}

TEST(LogindBacklightTreeTest, NoPanelWithoutAUsableBacklight) {
    BacklightTree tree;
    LogindBacklight empty(QDBusConnection::sessionBus(), tree.path(), kSession);
    EXPECT_FALSE(empty.builtInDisplay());
    // A maximum of 0 leaves no scale to work out a fraction from, so such a folder is neither a
    // panel nor readable. The same object is asked again, so it has to notice the new folder.
    tree.add("broken", "raw", 0, 0);
    EXPECT_FALSE(empty.builtInDisplay());
    EXPECT_FALSE(empty.brightness("broken"));
}

TEST_F(LogindBacklightTest, SetsTheLevelThroughTheSessionAndBuildsOnTheAskedLevel) {
    serveSetBrightness(
        QString("open('%1/' + args[1] + '/actual_brightness', 'w').write(str(args[2]))")
            .arg(tree.path()));
    backlight.setBrightness("acpi_video0", 0.5f);
    EXPECT_FLOAT_EQ(*backlight.brightness("acpi_video0"), 0.5f);  // before the answer
    // 0.5625 of 100 steps is 56.25, which becomes step 56 and reads back as 0.56.
    backlight.setBrightness("acpi_video0", 0.5625f);
    EXPECT_FLOAT_EQ(*backlight.brightness("acpi_video0"), 0.56f);  // whole steps of the panel
    // The file holds 50 after the first request and may be caught empty while it is rewritten, so
    // it is polled until the last level is in.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QFile file(tree.path() + "/acpi_video0/actual_brightness");
            return file.open(QIODevice::ReadOnly) && file.readAll().trimmed() == "56";
        },
        5000));
    EXPECT_FLOAT_EQ(*backlight.brightness("acpi_video0"), 0.56f);
}

TEST_F(LogindBacklightTest, ARefusedRequestLeavesTheLevel) {
    serveSetBrightness(
        "raise dbus.exceptions.DBusException('not allowed', "
        "name='org.freedesktop.DBus.Error.AccessDenied')");
    backlight.setBrightness("acpi_video0", 0.9f);
    // The asked level shows until the refusal arrives. The file was never written, so the reading
    // then falls back to its 40 of 100.
    EXPECT_FLOAT_EQ(*backlight.brightness("acpi_video0"), 0.9f);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return *backlight.brightness("acpi_video0") == 0.4f; }, 5000));
}

}  // namespace
