#include <gtest/gtest.h>

#include <QProcess>
#include <QSignalSpy>

#include "platform/GlobalHotKey.h"

namespace {

void type(const QStringList& keys) {
    QProcess xdotool;
    xdotool.start("xdotool", QStringList{"key"} + keys);
    ASSERT_TRUE(xdotool.waitForFinished(5000));
    ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
}

TEST(X11GlobalHotKeyTest, ControlAltNReachesUsWithAnyLockKeyState) {
    auto key = GlobalHotKey::createDefault();
    ASSERT_TRUE(key->grab(Qt::Key_N, Qt::ControlModifier | Qt::AltModifier));
    QSignalSpy pressed(key.get(), &GlobalHotKey::pressed);

    type({"ctrl+alt+n"});
    ASSERT_TRUE(pressed.wait(5000));

    type({"Caps_Lock", "ctrl+alt+n", "Caps_Lock"});
    ASSERT_TRUE(pressed.wait(5000));

    type({"ctrl+n", "alt+n", "ctrl+alt+m"});  // other combinations are not ours
    EXPECT_FALSE(pressed.wait(500));
    EXPECT_EQ(pressed.count(), 2);
}

}  // namespace
