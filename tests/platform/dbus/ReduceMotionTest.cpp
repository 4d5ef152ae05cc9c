#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusVariant>
#include <QSignalSpy>

#include "platform/linux/PortalReduceMotion.h"
#include "support/DBusMock.h"

namespace {

const QString kSettings = "org.freedesktop.portal.Settings";
const QString kPath = "/org/freedesktop/portal/desktop";

// The settings portal as a bare mock object on the test's private bus.
class MockPortal : public DBusMock {
public:
    MockPortal() : DBusMock("org.freedesktop.portal.Desktop", kPath, kSettings) {}

    // Read answers with `value`, a Python expression of the D-Bus value.
    void answerRead(const QString& value) {
        const QDBusMessage reply =
            mock(kPath, "AddMethod", {kSettings, "Read", "ss", "v", "ret = " + value});
        EXPECT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
    }
    void settingChanged(const QString& nameSpace, const QString& key, bool value) {
        const QDBusMessage reply =
            mock(kPath, "EmitSignal",
                 {kSettings, "SettingChanged", "ssv", QVariantList{nameSpace, key, value}});
        EXPECT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
    }
};

TEST(ReduceMotionTest, ReadsTheDesktopAnimationSwitch) {
    struct Case {
        const char* answer;
        bool reduced;
    };
    // Newer portals answer one variant, older ones a variant in a variant.
    const Case cases[] = {
        {"dbus.Boolean(False)", true},
        {"dbus.Boolean(True)", false},
        {"dbus.Boolean(False, variant_level=2)", true},
    };
    for (const Case& c : cases) {
        MockPortal portal;
        ASSERT_TRUE(portal.isRunning());
        portal.answerRead(c.answer);
        PortalReduceMotion motion(QDBusConnection::sessionBus());
        QSignalSpy changed(&motion, &ReduceMotion::changed);
        ASSERT_TRUE(changed.wait(20000)) << c.answer;
        EXPECT_TRUE(motion.isAvailable()) << c.answer;
        EXPECT_EQ(motion.isOn(), c.reduced) << c.answer;
    }
}

TEST(ReduceMotionTest, FollowsChangesOfTheSwitchOnly) {
    MockPortal portal;
    ASSERT_TRUE(portal.isRunning());
    portal.answerRead("dbus.Boolean(True)");
    PortalReduceMotion motion(QDBusConnection::sessionBus());
    QSignalSpy changed(&motion, &ReduceMotion::changed);
    ASSERT_TRUE(changed.wait(20000));
    ASSERT_FALSE(motion.isOn());

    portal.settingChanged("org.gnome.desktop.interface", "gtk-theme", false);
    portal.settingChanged("org.gnome.desktop.sound", "enable-animations", false);
    portal.settingChanged("org.gnome.desktop.interface", "enable-animations", false);
    ASSERT_TRUE(changed.wait(20000));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(motion.isOn());
}

TEST(ReduceMotionTest, WithoutAnAnswerMotionIsNotReduced) {
    // A portal that cannot read the key, as one without the GNOME namespace.
    MockPortal portal;
    ASSERT_TRUE(portal.isRunning());
    PortalReduceMotion motion(QDBusConnection::sessionBus());
    QSignalSpy changed(&motion, &ReduceMotion::changed);
    EXPECT_FALSE(motion.isAvailable());
    EXPECT_FALSE(motion.isOn());

    // It still listens, and learns the switch once the desktop announces it.
    portal.settingChanged("org.gnome.desktop.interface", "enable-animations", false);
    ASSERT_TRUE(changed.wait(20000));
    EXPECT_TRUE(motion.isAvailable());
    EXPECT_TRUE(motion.isOn());
}

}  // namespace
