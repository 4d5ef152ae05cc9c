#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/GlobalHotKey.h"
#include "support/XdoTool.h"

namespace {

TEST(X11GlobalHotKeyTest, ControlAltNReachesUsWithAnyLockKeyState) {
    auto key = GlobalHotKey::createDefault();
    ASSERT_TRUE(key->grab(Qt::Key_N, Qt::ControlModifier | Qt::AltModifier));
    QSignalSpy pressed(key.get(), &GlobalHotKey::pressed);

    typeKeys({"ctrl+alt+n"});
    ASSERT_TRUE(pressed.wait(5000));

    typeKeys({"Caps_Lock", "ctrl+alt+n", "Caps_Lock"});
    ASSERT_TRUE(pressed.wait(5000));

    typeKeys({"ctrl+n", "alt+n", "ctrl+alt+m"});  // other combinations are not ours
    EXPECT_FALSE(pressed.wait(500));
    EXPECT_EQ(pressed.count(), 2);
}

}  // namespace
