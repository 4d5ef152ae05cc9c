/*
 * Translates modifiers between Qt and X, and grabs or releases a key once for each lock state,
 * because X matches a grab's modifiers exactly.
 */
#include "platform/linux/X11KeyGrab.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>

namespace X11KeyGrab {

namespace {

// For Control (0x4) the masks become 0x4, 0x6, 0x14 and 0x16. Taking and giving back walk the same
// list, so no combination stays held.
constexpr unsigned int kLockStates[] = {0u, LockMask, Mod2Mask, LockMask | Mod2Mask};

}  // namespace

unsigned int lockMask() {
    return LockMask | Mod2Mask;
}

unsigned int modifierMask(Qt::KeyboardModifiers modifiers) {
    // Modifiers without a line here, such as the keypad's, are dropped.
    unsigned int mask = 0;
    if (modifiers & Qt::ShiftModifier) mask |= ShiftMask;
    if (modifiers & Qt::ControlModifier) mask |= ControlMask;
    if (modifiers & Qt::AltModifier) mask |= Mod1Mask;
    if (modifiers & Qt::MetaModifier) mask |= Mod4Mask;
    return mask;
}

Qt::KeyboardModifiers modifiers(unsigned int state) {
    // Lock and button bits fall away: 0x14 gives Control alone.
    Qt::KeyboardModifiers result;
    if (state & ShiftMask) result |= Qt::ShiftModifier;
    if (state & ControlMask) result |= Qt::ControlModifier;
    if (state & Mod1Mask) result |= Qt::AltModifier;
    if (state & Mod4Mask) result |= Qt::MetaModifier;
    return result;
}

void grab(Display* display, Window root, unsigned int keycode, unsigned int mask) {
    for (unsigned int locks : kLockStates)
        XGrabKey(display, int(keycode), mask | locks, root, True, GrabModeAsync, GrabModeAsync);
}

void ungrab(Display* display, Window root, unsigned int keycode, unsigned int mask) {
    for (unsigned int locks : kLockStates) XUngrabKey(display, int(keycode), mask | locks, root);
}

}  // namespace X11KeyGrab
