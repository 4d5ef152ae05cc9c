/*
 * Serves a list of made-up screens that a test builds with the two static makers and replaces as a
 * whole, which emits `changed` once the new list is in place.
 */
#include "fakes/FakeScreens.h"

FakeScreens::FakeScreens() : m_screens{plainScreen()} {}

FakeScreens::FakeScreens(QList<ScreenInfo> screens) : m_screens(std::move(screens)) {}

void FakeScreens::setScreens(QList<ScreenInfo> screens) {
    m_screens = std::move(screens);
    emit changed();
}

ScreenInfo FakeScreens::plainScreen(quint32 displayId, QPointF origin) {
    ScreenInfo info;
    info.name = QString("FAKE-%1").arg(displayId);
    info.displayId = displayId;
    info.frame = QRectF(origin, QSizeF(1512, 982));
    // Only the top edge moves: 982 high becomes 958, starting 24 below the origin.
    info.visibleFrame = info.frame.adjusted(0, 24, 0, 0);
    info.menuBarHeight = 24;
    return info;
}

ScreenInfo FakeScreens::notchedScreen(quint32 displayId, QPointF origin, double notchWidth) {
    ScreenInfo info = plainScreen(displayId, origin);
    info.safeAreaTopInset = 32;
    // With the default cut-out of 200 each side gets (1512 - 200) / 2 = 656.
    info.auxiliaryTopLeftWidth = info.auxiliaryTopRightWidth =
        (info.frame.width() - notchWidth) / 2;
    info.visibleFrame = info.frame.adjusted(0, 32, 0, 0);
    return info;
}
