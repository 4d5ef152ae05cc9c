#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QScreen;

// Where the application's titled windows stand on a screen: inside its
// available area (the window manager's work area) and below the band the
// notch takes at the screen's top centre, where the notch's panel, kept
// above every window, would cover a title bar.
namespace WindowRoom {

// The room for a titled window's frame on `screen`.
QRect of(const QScreen& screen);

// What the window manager is expected to add around a window before it has
// framed it: a title bar and borders, generously.
inline constexpr QMargins kFrameAllowance{8, 40, 8, 8};

// The tallest client whose frame of `frame` fits in `room`.
int maximumHeight(const QRect& room, const QMargins& frame = kFrameAllowance);

// The client geometry of a window of `size` whose frame of `frame` is
// centred in `room`; a client taller or wider than the room leaves keeps its
// top left corner inside it.
QRect centred(const QRect& room, const QSize& size, const QMargins& frame = kFrameAllowance);

}  // namespace WindowRoom
