#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/MediaKeys.h"
#include "platform/linux/X11Connection.h"
#include "support/XdoTool.h"

// X11 last: its macros clash with Qt names.
#include <X11/XF86keysym.h>
#include <X11/Xlib.h>

namespace {

using Key = MediaKeys::Key;

class X11MediaKeysTest : public ::testing::Test {
protected:
    // The keys that reached us, in order, after typing `keys`.
    QList<std::pair<Key, Qt::KeyboardModifiers>> pressesAfter(const QStringList& keys,
                                                              int expected) {
        QSignalSpy spy(keys_.get(), &MediaKeys::pressed);
        typeKeys(keys);
        while (spy.count() < expected && spy.wait(5000)) {
        }
        spy.wait(300);  // nothing further arrives
        QList<std::pair<Key, Qt::KeyboardModifiers>> presses;
        for (const QList<QVariant>& args : spy)
            presses.append({args[0].value<Key>(), args[1].value<Qt::KeyboardModifiers>()});
        return presses;
    }

    std::unique_ptr<MediaKeys> keys_ = MediaKeys::createDefault();
};

TEST_F(X11MediaKeysTest, VolumeKeysReachUsWithAnyModifiersAndLockState) {
    ASSERT_TRUE(keys_->grab(false));
    const auto presses = pressesAfter({"XF86AudioRaiseVolume", "shift+alt+XF86AudioLowerVolume",
                                       "Caps_Lock", "ctrl+XF86AudioMute", "Caps_Lock"},
                                      3);
    ASSERT_EQ(presses.size(), 3);
    EXPECT_EQ(presses[0], std::make_pair(Key::soundUp, Qt::KeyboardModifiers()));
    EXPECT_EQ(presses[1], std::make_pair(Key::soundDown, Qt::ShiftModifier | Qt::AltModifier));
    EXPECT_EQ(presses[2].first, Key::mute);
    EXPECT_TRUE(presses[2].second & Qt::ControlModifier);
}

TEST_F(X11MediaKeysTest, BrightnessKeysOnlyWhenAskedAndNeverWithControl) {
    ASSERT_TRUE(keys_->grab(false));
    EXPECT_TRUE(pressesAfter({"XF86MonBrightnessUp"}, 0).isEmpty());

    ASSERT_TRUE(keys_->grab(true));
    const auto presses = pressesAfter(
        {"XF86MonBrightnessUp", "ctrl+XF86MonBrightnessUp", "shift+alt+XF86MonBrightnessDown"}, 2);
    ASSERT_EQ(presses.size(), 2);
    EXPECT_EQ(presses[0], std::make_pair(Key::brightnessUp, Qt::KeyboardModifiers()));
    EXPECT_EQ(presses[1], std::make_pair(Key::brightnessDown, Qt::ShiftModifier | Qt::AltModifier));
}

TEST_F(X11MediaKeysTest, AKeyAnotherProgramHoldsStaysWithItAndIsNamed) {
    Display* other = X11Connection::openDisplay();
    ASSERT_TRUE(other);
    XGrabKey(other, XKeysymToKeycode(other, XF86XK_AudioMute), 0, DefaultRootWindow(other), True,
             GrabModeAsync, GrabModeAsync);
    XSync(other, False);

    ASSERT_TRUE(keys_->grab(false));
    EXPECT_EQ(keys_->heldElsewhere(), QList<Key>{Key::mute});
    const auto presses = pressesAfter({"shift+XF86AudioMute", "XF86AudioRaiseVolume"}, 1);
    ASSERT_EQ(presses.size(), 1);  // not even the mute combinations the other left free
    EXPECT_EQ(presses[0].first, Key::soundUp);

    XCloseDisplay(other);
    ASSERT_TRUE(keys_->grab(false));
    EXPECT_TRUE(keys_->heldElsewhere().isEmpty());
}

TEST_F(X11MediaKeysTest, ReleasedKeysNoLongerReachUs) {
    ASSERT_TRUE(keys_->grab(true));
    keys_->release();
    EXPECT_TRUE(pressesAfter({"XF86AudioRaiseVolume", "XF86MonBrightnessUp"}, 0).isEmpty());
}

}  // namespace
