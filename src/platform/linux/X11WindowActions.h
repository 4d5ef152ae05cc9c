#pragma once

#include "platform/WindowActions.h"

// The window's kind and its Motif hints, written on Qt's own connection to
// the X server so that they follow what Qt wrote there when it made the
// window. Window managers differ in what they take from either:
// - KWin offers to minimise every normal window or dialog that takes the
//   keyboard, and every window transient for windows none of which shows; a
//   utility window transient for no window it does not. Qt makes a dialog or a tool
//   window transient for the application, so `window` is a normal one
//   (Qt::Window) made a utility here.
// - Openbox offers to minimise any window but a toolbar or a menu, and
//   draws a maximise button, dead, on any other window of one fixed size. A
//   toolbar it gives a title bar with a close button alone.
// The Motif hints leave out resizing, which KWin and others read.
class X11WindowActions : public WindowActions {
public:
    void allowOnlyMoveAndClose(QWindow* window) override;
};
