#pragma once

#include <Qt>

typedef struct _XDisplay Display;
typedef unsigned long Window;

// Keys taken on the root window so that they reach us wherever the focus
// is, whatever the state of Caps Lock and Num Lock.
namespace X11KeyGrab {

// Caps Lock and Num Lock: ignored when a key event is matched.
unsigned int lockMask();
unsigned int modifierMask(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers modifiers(unsigned int state);

// Takes or gives back `keycode` with exactly the modifiers of `mask`, once
// for each state of the lock keys.
void grab(Display* display, Window root, unsigned int keycode, unsigned int mask);
void ungrab(Display* display, Window root, unsigned int keycode, unsigned int mask);

}  // namespace X11KeyGrab
