/*
 * Checks media keys in both directions on a running X server: grabbed volume and brightness keys
 * have to come back as pressed signals, and posted transport keys have to reach another client.
 * The fixture's helper types keys and gathers the signals they cause, after the test has chosen
 * its keys with grab(). Further connections opened by the tests play the other programs that hold
 * or listen for keys.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/MediaKeys.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/XTestKeySender.h"
#include "support/XdoTool.h"

// X11 last: its macros clash with Qt names.
#include <X11/XF86keysym.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace {

using Key = MediaKeys::Key;

class X11MediaKeysTest : public ::testing::Test {
protected:
    // The keys that reached us, in order, after typing `keys`.
    QList<std::pair<Key, Qt::KeyboardModifiers>> pressesAfter(const QStringList& keys,
                                                              int expected) {
        QSignalSpy spy(keys_.get(), &MediaKeys::pressed);
        typeKeys(keys);
        // Each wait ends with a press or after 5 s of silence, so a missing press ends the loop
        // instead of hanging it. With 0 expected the loop is skipped and only the 300 ms below
        // count.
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
    // The second Caps_Lock switches the lock off again, so it does not leak into later tests.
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
    // Three combinations are typed and two expected: the one with Control must be missing.
    const auto presses = pressesAfter(
        {"XF86MonBrightnessUp", "ctrl+XF86MonBrightnessUp", "shift+alt+XF86MonBrightnessDown"}, 2);
    ASSERT_EQ(presses.size(), 2);
    EXPECT_EQ(presses[0], std::make_pair(Key::brightnessUp, Qt::KeyboardModifiers()));
    EXPECT_EQ(presses[1], std::make_pair(Key::brightnessDown, Qt::ShiftModifier | Qt::AltModifier));
}

TEST_F(X11MediaKeysTest, AKeyAnotherProgramHoldsStaysWithItAndIsNamed) {
    Display* other = X11Connection::openDisplay();
    ASSERT_TRUE(other);
    // Modifier mask 0 takes only the plain key, so shift+mute below is still free and could have
    // been grabbed.
    XGrabKey(other, XKeysymToKeycode(other, XF86XK_AudioMute), 0, DefaultRootWindow(other), True,
             GrabModeAsync, GrabModeAsync);
    XSync(other, False);

    ASSERT_TRUE(keys_->grab(false));
    EXPECT_EQ(keys_->heldElsewhere(), QList<Key>{Key::mute});
    const auto presses = pressesAfter({"shift+XF86AudioMute", "XF86AudioRaiseVolume"}, 1);
    ASSERT_EQ(presses.size(), 1);  // not even the mute combinations the other left free
    EXPECT_EQ(presses[0].first, Key::soundUp);

    // Closing the connection makes the server drop its grabs, and a fresh grab() then empties the
    // list.
    XCloseDisplay(other);
    ASSERT_TRUE(keys_->grab(false));
    EXPECT_TRUE(keys_->heldElsewhere().isEmpty());
}

TEST_F(X11MediaKeysTest, ReleasedKeysNoLongerReachUs) {
    ASSERT_TRUE(keys_->grab(true));
    keys_->release();
    EXPECT_TRUE(pressesAfter({"XF86AudioRaiseVolume", "XF86MonBrightnessUp"}, 0).isEmpty());
}

// The transport keys go to whoever listens for them, as from the keyboard:
// here a program that grabbed them.
TEST(XTestMediaKeysTest, PostedTransportKeysReachTheProgramThatListens) {
    Display* listener = X11Connection::openDisplay();
    ASSERT_TRUE(listener);
    const Window root = DefaultRootWindow(listener);
    const unsigned long keysyms[] = {XF86XK_AudioPlay, XF86XK_AudioNext, XF86XK_AudioPrev};
    for (unsigned long keysym : keysyms) {
        // Keycode 0 is AnyKey to XGrabKey, so an unmapped keysym would grab the whole keyboard
        // here.
        ASSERT_NE(XKeysymToKeycode(listener, keysym), 0) << keysym;
        XGrabKey(listener, XKeysymToKeycode(listener, keysym), AnyModifier, root, True,
                 GrabModeAsync, GrabModeAsync);
    }
    XSync(listener, False);

    XTestKeySender sender;
    ASSERT_TRUE(sender.postsMediaKeys());
    using Key = KeySender::MediaKey;
    for (Key key : {Key::playPause, Key::next, Key::previous}) sender.postMediaKey(key);

    QList<unsigned long> pressed;
    while (pressed.size() < 3) {
        // Drains Xlib's own queue before poll(), which sees only the socket and would miss events
        // already read.
        while (XPending(listener) > 0) {
            XEvent event;
            XNextEvent(listener, &event);
            if (event.type == KeyPress) pressed << XLookupKeysym(&event.xkey, 0);
        }
        pollfd fd{ConnectionNumber(listener), POLLIN, 0};
        // A timeout or error leaves the list short, and the comparison below then shows what did
        // arrive.
        if (pressed.size() < 3 && poll(&fd, 1, 5000) <= 0) break;
    }
    EXPECT_EQ(pressed,
              (QList<unsigned long>{XF86XK_AudioPlay, XF86XK_AudioNext, XF86XK_AudioPrev}));
    XCloseDisplay(listener);
}

}  // namespace
