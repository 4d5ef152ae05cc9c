/*
 * Works out where a titled window can stand below the notch. of() gives the area; maximumHeight()
 * and centred() are plain arithmetic on the area passed to them.
 */
#include "core/WindowRoom.h"

#include <QScreen>
#include <algorithm>
#include <cmath>

#include "core/NotchGeometry.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/Screens.h"

namespace {

// The screen as the notch on it was laid out from, else as Qt reports it.
ScreenInfo infoOf(const QScreen& screen) {
    for (const ScreenInfo& info : Platform::get<Screens>().screens())
        if (info.name == screen.name()) return info;
    ScreenInfo info;
    info.name = screen.name();
    info.frame = screen.geometry();
    info.visibleFrame = screen.availableGeometry();
    info.menuBarHeight = std::max(0.0, info.visibleFrame.top() - info.frame.top());
    return info;
}

}  // namespace

namespace WindowRoom {

QRect of(const QScreen& screen) {
    const ScreenInfo info = infoOf(screen);
    const double band =
        NotchGeometry::bandDepth(NotchGeometry::forScreen(info, Settings::cutoutStyle.value()));
    QRect room = screen.availableGeometry();
    // The band counts from the screen's top edge, not the work area's, so the lower limit wins: on
    // a screen starting at 0, a work area from 27 and a band of 31.5 give a top of 32.
    room.setTop(std::max(room.top(), screen.geometry().top() + int(std::ceil(band))));
    return room;
}

int maximumHeight(const QRect& room, const QMargins& frame) {
    return std::max(0, room.height() - frame.top() - frame.bottom());
}

// In a room 1000 wide from 0, a client of 600 with borders of 8 is framed to 616, so the frame
// starts at 192 and the client at 200.
QRect centred(const QRect& room, const QSize& size, const QMargins& frame) {
    const QSize framed = size.grownBy(frame);
    const int x = room.left() + std::max(0, (room.width() - framed.width()) / 2);
    const int y = room.top() + std::max(0, (room.height() - framed.height()) / 2);
    return {QPoint(x + frame.left(), y + frame.top()), size};
}

}  // namespace WindowRoom
