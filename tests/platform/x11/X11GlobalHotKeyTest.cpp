#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/GlobalHotKey.h"
#include "platform/linux/X11Connection.h"
#include "support/XdoTool.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>
#include <X11/keysym.h>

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

TEST(X11GlobalHotKeyTest, AKeyAnotherProgramHoldsIsRefused) {
    Display* other = X11Connection::openDisplay();
    ASSERT_TRUE(other);
    const KeyCode n = XKeysymToKeycode(other, XK_n);
    XGrabKey(other, n, ControlMask | Mod1Mask, DefaultRootWindow(other), True, GrabModeAsync,
             GrabModeAsync);
    XSync(other, False);

    auto key = GlobalHotKey::createDefault();
    EXPECT_FALSE(key->grab(Qt::Key_N, Qt::ControlModifier | Qt::AltModifier));
    QSignalSpy pressed(key.get(), &GlobalHotKey::pressed);
    typeKeys({"Caps_Lock", "ctrl+alt+n", "Caps_Lock"});  // a lock state the other left free
    EXPECT_FALSE(pressed.wait(500));

    XCloseDisplay(other);  // the other program ends: the key is free again
    EXPECT_TRUE(key->grab(Qt::Key_N, Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace
