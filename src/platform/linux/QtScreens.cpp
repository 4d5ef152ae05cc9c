#include "platform/linux/QtScreens.h"

#include <QGuiApplication>
#include <QScreen>

std::unique_ptr<Screens> Screens::createDefault() { return std::make_unique<QtScreens>(); }

QtScreens::QtScreens() {
    for (QScreen* screen : QGuiApplication::screens()) watch(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        emit changed();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &Screens::changed);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &Screens::changed);
}

void QtScreens::watch(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, &Screens::changed);
    connect(screen, &QScreen::availableGeometryChanged, this, &Screens::changed);
}

QList<ScreenInfo> QtScreens::screens() const {
    QList<ScreenInfo> out;
    for (QScreen* screen : QGuiApplication::screens()) {
        ScreenInfo info;
        info.name = screen->name();
        // The output name is what stays the same across reconnects.
        info.displayId = qHash(screen->name() + screen->serialNumber()) & 0x7fffffffu;
        info.frame = screen->geometry();
        info.visibleFrame = screen->availableGeometry();
        info.menuBarHeight = std::max(0.0, info.visibleFrame.top() - info.frame.top());
        out.append(info);
    }
    return out;
}
