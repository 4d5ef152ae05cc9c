#pragma once

#include <QList>
#include <QObject>
#include <QRectF>
#include <QSize>
#include <QString>
#include <memory>

class QScreen;

// One connected screen, in Qt's global coordinates (y grows downwards).
struct ScreenInfo {
    QString name;           // output name, e.g. "HDMI-1"; finds the QScreen
    quint32 displayId = 0;  // stable id of the output
    QRectF frame;
    QRectF visibleFrame;               // frame minus panels and docks
    double safeAreaTopInset = 0;       // physical cut-out height; 0 on Linux
    double auxiliaryTopLeftWidth = 0;  // widths beside a physical cut-out
    double auxiliaryTopRightWidth = 0;
    double menuBarHeight = 0;  // height of a top panel, if any
    QString localizedName;     // the display's own name, e.g. "DELL U2720Q"
    bool builtIn = false;      // a laptop's own panel
    QSize pixelSize;           // current mode; empty when unknown
    double refreshRate = 0;    // current mode in Hz; 0 when unknown
    // The desktop the screen is part of (on X11 its X screen): frames are
    // coordinates on it, so only screens of one desktop can overlap.
    int virtualDesktop = 0;

    bool operator==(const ScreenInfo&) const = default;
};

class Screens : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<Screens> createDefault();
    virtual QList<ScreenInfo> screens() const = 0;
    // The Qt screen a window goes to, by ScreenInfo::name; nullptr when none.
    virtual QScreen* qscreen(const QString& name) const = 0;

signals:
    void changed();
};
