#include "platform/linux/QtScreens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

std::unique_ptr<Screens> Screens::createDefault() {
    return std::make_unique<QtScreens>();
}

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

// Laptop panels are wired to embedded outputs.
bool QtScreens::isBuiltIn(const QString& outputName) {
    static const QStringList embedded = {"eDP", "LVDS", "DSI"};
    for (const QString& prefix : embedded)
        if (outputName.startsWith(prefix)) return true;
    return false;
}

QList<std::pair<ScreenInfo, QScreen*>> QtScreens::describe() {
    QList<std::pair<ScreenInfo, QScreen*>> out;
    QStringList seen;
    for (QScreen* screen : QGuiApplication::screens()) {
        ScreenInfo info;
        // Separate X screens without RandR outputs share one name: number them.
        info.name = screen->name();
        for (int n = 2; seen.contains(info.name); ++n)
            info.name = screen->name() + "#" + QString::number(n);
        seen.append(info.name);
        // The output name is what stays the same across reconnects.
        info.displayId = qHash(info.name + screen->serialNumber()) & 0x7fffffffu;
        info.frame = screen->geometry();
        info.visibleFrame = screen->availableGeometry();
        info.menuBarHeight = std::max(0.0, info.visibleFrame.top() - info.frame.top());
        info.localizedName =
            QStringList{screen->manufacturer(), screen->model()}.join(' ').trimmed();
        if (info.localizedName.isEmpty()) info.localizedName = screen->name();
        info.builtIn = isBuiltIn(screen->name());
        info.pixelSize = (QSizeF(screen->size()) * screen->devicePixelRatio()).toSize();
        info.refreshRate = screen->refreshRate();
        out.append({info, screen});
    }
    return out;
}

QList<ScreenInfo> QtScreens::screens() const {
    QList<ScreenInfo> out;
    for (const auto& [info, screen] : describe()) out.append(info);
    return out;
}

QScreen* QtScreens::qscreen(const QString& name) const {
    for (const auto& [info, screen] : describe())
        if (info.name == name) return screen;
    return nullptr;
}
