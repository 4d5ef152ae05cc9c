/*
 * Describes the screens by joining two views: Qt's QScreen objects and, matched by output name,
 * the monitor rectangles the X server reports. No result is kept: screens() and qscreen() both go
 * through describe(), which reads the two views afresh, so changed() carries no data and only
 * tells listeners to ask again. The constructor feeds Qt's signals and, where RandR is recent
 * enough, X events into that one signal.
 */
#include "platform/linux/QtScreens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <algorithm>

#include "platform/linux/X11Connection.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

std::unique_ptr<Screens> Screens::createDefault() {
    return std::make_unique<QtScreens>();
}

QtScreens::QtScreens() {
    // Screens that are already there send no screenAdded, so they are watched here; later ones are
    // watched as they arrive.
    for (QScreen* screen : QGuiApplication::screens()) watch(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        emit changed();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &Screens::changed);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &Screens::changed);
    watchMonitors();
}

void QtScreens::watchMonitors() {
    X11Connection* x = X11Connection::shared();
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // XRRGetMonitors needs RandR 1.5, so 1.4 is turned away while 1.5 and 2.0 pass. On an early
    // return m_randrEventBase stays -1, which makes monitorFrames() report nothing, and the frames
    // then come from Qt alone.
    if (!x || !XRRQueryExtension(x->display(), &eventBase, &errorBase) ||
        !XRRQueryVersion(x->display(), &major, &minor) || major < 1 || (major == 1 && minor < 5))
        return;
    m_randrEventBase = eventBase;
    XRRSelectInput(x->display(), x->root(),
                   RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
    x->addListener(this, [this](const XEvent& event) {
        // RandR events are numbered from a base known only at run time. Xlib caches the screen's
        // size, which XRRUpdateConfiguration brings up to date from this event; it takes a mutable
        // event, hence the copy. RRNotify carries the CRTC and output changes and needs no such
        // step.
        if (event.type == m_randrEventBase + RRScreenChangeNotify) {
            XEvent copy = event;
            XRRUpdateConfiguration(&copy);
        } else if (event.type != m_randrEventBase + RRNotify) {
            return;
        }
        emit changed();
    });
    // The selection above may still sit in Xlib's output buffer; the flush sends it, so that
    // events can start to arrive.
    x->flush();
}

QHash<QString, QRectF> QtScreens::monitorFrames() const {
    QHash<QString, QRectF> frames;
    X11Connection* x = X11Connection::shared();
    if (!x || m_randrEventBase < 0) return frames;
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(x->display(), x->root(), True, &count);
    // X counts device pixels; Qt's global coordinates are device independent.
    const qreal ratio = qGuiApp->devicePixelRatio();
    // With a ratio of 2, a monitor 3840 pixels wide at x 3840 becomes 1920 wide at x 1920.
    for (int i = 0; i < count; ++i) {
        char* name = XGetAtomName(x->display(), monitors[i].name);
        if (!name) continue;
        frames.insert(QString::fromUtf8(name),
                      QRectF(monitors[i].x / ratio, monitors[i].y / ratio,
                             monitors[i].width / ratio, monitors[i].height / ratio));
        XFree(name);
    }
    if (monitors) XRRFreeMonitors(monitors);
    return frames;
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

QList<std::pair<ScreenInfo, QScreen*>> QtScreens::describe() const {
    QList<std::pair<ScreenInfo, QScreen*>> out;
    QStringList seen;
    const QHash<QString, QRectF> monitors = monitorFrames();
    QStringList names;
    for (QScreen* screen : QGuiApplication::screens()) names.append(screen->name());
    for (QScreen* screen : QGuiApplication::screens()) {
        ScreenInfo info;
        // Separate X screens without RandR outputs share one name: number them.
        info.name = screen->name();
        // Three screens that share the name "screen" become "screen", "screen#2" and "screen#3" in
        // Qt's order, and qscreen() finds them by these names.
        for (int n = 2; seen.contains(info.name); ++n)
            info.name = screen->name() + "#" + QString::number(n);
        seen.append(info.name);
        // The output name is what stays the same across reconnects.
        info.displayId = qHash(info.name + screen->serialNumber()) & 0x7fffffffu;
        info.frame = screen->geometry();
        info.visibleFrame = screen->availableGeometry();
        // A name that several X screens share tells no monitor apart; the
        // monitors read are those of the default X screen.
        const auto monitor = monitors.constFind(screen->name());
        if (names.count(screen->name()) == 1 && monitor != monitors.cend() &&
            *monitor != info.frame) {
            // The panels and docks keep their edges on the moved monitor.
            const QMarginsF insets(info.visibleFrame.left() - info.frame.left(),
                                   info.visibleFrame.top() - info.frame.top(),
                                   info.frame.right() - info.visibleFrame.right(),
                                   info.frame.bottom() - info.visibleFrame.bottom());
            // The insets must be taken before this line replaces the old frame. A 1920x1080 frame
            // at 0,0 with a panel 32 high on top has a top inset of 32; moved to x 1920, its
            // visible frame starts at 1920,32 and is 1048 high.
            info.frame = *monitor;
            info.visibleFrame = info.frame.marginsRemoved(insets);
        }
        info.menuBarHeight = std::max(0.0, info.visibleFrame.top() - info.frame.top());
        info.localizedName =
            QStringList{screen->manufacturer(), screen->model()}.join(' ').trimmed();
        if (info.localizedName.isEmpty()) info.localizedName = screen->name();
        info.builtIn = isBuiltIn(screen->name());
        info.pixelSize = (QSizeF(screen->size()) * screen->devicePixelRatio()).toSize();
        info.refreshRate = screen->refreshRate();
        // Each X screen is a desktop of its own, numbered by its first screen.
        const QList<QScreen*> siblings = screen->virtualSiblings();
        const QList<QScreen*> all = QGuiApplication::screens();
        // The value is the index, in Qt's list, of the first screen on the same desktop; a screen
        // counts among its own siblings, so the search finds one. With A and B on one desktop and
        // C on another the values are 0, 0 and 2: equal numbers mean the same desktop, but numbers
        // can be skipped.
        info.virtualDesktop = int(
            std::find_if(all.begin(), all.end(), [&](QScreen* s) { return siblings.contains(s); }) -
            all.begin());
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
