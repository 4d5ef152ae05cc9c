#pragma once

#include <QHash>

#include "platform/Screens.h"

// Screens as Qt sees them, placed where the X server's RandR monitors are:
// Qt keeps a monitor's old place when only its position changes. Linux has
// no physical cut-out, so every inset is 0.
class QtScreens : public Screens {
    Q_OBJECT
public:
    QtScreens();
    QList<ScreenInfo> screens() const override;
    QScreen* qscreen(const QString& name) const override;

private:
    QList<std::pair<ScreenInfo, QScreen*>> describe() const;
    static bool isBuiltIn(const QString& outputName);
    void watch(QScreen* screen);
    void watchMonitors();
    // The monitors' frames by output name, in Qt's global coordinates; empty
    // without X or RandR 1.5.
    QHash<QString, QRectF> monitorFrames() const;

    int m_randrEventBase = -1;
};
