#include "companions/editors/SafeZoneOverlay.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QQuickView>
#include <QRegion>
#include <algorithm>
#include <utility>

#include "core/HoverTargetsTrim.h"
#include "core/Settings.h"
#include "core/ViewEngine.h"
#include "platform/Mouse.h"
#include "platform/PanelWindowing.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "platform/ServiceRegistry.h"
#include "platform/Workspace.h"

namespace Geometry = SafeZoneGeometry;

namespace {

// The screens in the overlay's y-up coordinates; the first is the primary one.
struct Screen {
    QRectF frame;
    QRectF visibleFrame;
    QString name;
};

struct Desktop {
    QList<Screen> screens;
    double primaryBottom = 0;  // in Qt's y-down coordinates

    static Desktop now() {
        const QList<ScreenInfo> infos = Platform::get<Screens>().screens();
        Desktop desktop;
        if (infos.isEmpty()) return desktop;
        desktop.primaryBottom = infos.first().frame.bottom();
        for (const ScreenInfo& info : infos)
            desktop.screens.append({Geometry::fromDesktop(info.frame, desktop.primaryBottom),
                                    Geometry::fromDesktop(info.visibleFrame, desktop.primaryBottom),
                                    info.name});
        return desktop;
    }

    // The screen under the pointer, else the first.
    std::optional<Screen> underMouse() const {
        if (screens.isEmpty()) return std::nullopt;
        const QPointF pointer = Platform::get<Mouse>().location();
        const QPointF spot(pointer.x(), primaryBottom - pointer.y());
        for (const Screen& screen : screens)
            if (screen.frame.contains(spot)) return screen;
        return screens.first();
    }

    std::optional<Screen> overlapping(const QRectF& frame) const {
        for (const Screen& screen : screens)
            if (screen.frame.intersects(frame)) return screen;
        return std::nullopt;
    }
};

// A ring of `width` just inside `r`.
QRegion ring(const QRectF& r, int width) {
    const QRect outer = r.toAlignedRect();
    return QRegion(outer).subtracted(QRegion(outer.adjusted(width, width, -width, -width)));
}

}  // namespace

SafeZoneOverlay& SafeZoneOverlay::shared() {
    return ServiceRegistry::get<SafeZoneOverlay>();
}

SafeZoneOverlay* SafeZoneOverlay::create(QQmlEngine*, QJSEngine*) {
    QQmlEngine::setObjectOwnership(&shared(), QQmlEngine::CppOwnership);
    return &shared();
}

SafeZoneOverlay::SafeZoneOverlay() {
    load();
    // The press that starts editing reaches another of the program's windows.
    if (qGuiApp) qGuiApp->installEventFilter(this);
}

SafeZoneOverlay::~SafeZoneOverlay() {
    if (qGuiApp) qGuiApp->removeEventFilter(this);
    delete m_window;
}

void SafeZoneOverlay::load() {
    // Both are read before the format's reaction writes them back.
    const QString storedFormat = Settings::editorsSafeFormat.value();
    const std::optional<QString> storedFrame =
        Settings::editorsSafeFrame.isStored() ? std::optional(Settings::editorsSafeFrame.value())
                                              : std::nullopt;
    setFormat(Geometry::formatNamed(storedFormat).value_or(Geometry::Format::Vertical));
    if (storedFrame) setFrame(Geometry::parseFrame(*storedFrame));
}

void SafeZoneOverlay::save() const {
    Settings::editorsSafeFormat.set(formatName());
    Settings::editorsSafeFrame.set(Geometry::frameString(m_frame));
}

void SafeZoneOverlay::setVisible(bool visible) {
    const bool changed = m_visible != visible;
    m_visible = visible;
    if (changed) emit visibleChanged();
    update();
}

void SafeZoneOverlay::setFormat(Geometry::Format format) {
    const bool changed = m_format != format;
    m_format = format;
    if (changed) emit formatChanged();
    save();
    setFrame(Geometry::fitted(m_frame, m_format));
    update();
}

void SafeZoneOverlay::setFormatName(const QString& raw) {
    if (const auto format = Geometry::formatNamed(raw)) setFormat(*format);
}

void SafeZoneOverlay::setEditing(bool editing) {
    const bool changed = m_editing != editing;
    Workspace& workspace = Platform::get<Workspace>();
    if (changed && editing) {
        const auto front = workspace.frontApplication();
        m_keyboardOwner = front ? std::optional(front->pid) : std::nullopt;
    }
    m_editing = editing;
    if (changed) emit editingChanged();
    update();
    // Editing took the keyboard: the application that had it gets it back,
    // so its shortcuts work without a click into it.
    if (changed && !editing && m_keyboardOwner)
        workspace.activate(*std::exchange(m_keyboardOwner, std::nullopt));
}

void SafeZoneOverlay::setFrame(const QRectF& frame) {
    const bool changed = m_frame != frame;
    m_frame = frame;
    save();
    if (!changed) return;
    emit geometryChanged();
    shapeWindow();
}

QPointF SafeZoneOverlay::donePosition() const {
    const QRectF r = canvasRect();
    const QSizeF canvas = m_canvasFrame.size();
    return {
        std::clamp(r.center().x() - 34, 8.0, std::max(8.0, canvas.width() - kDoneSize.width() - 8)),
        std::clamp(r.y() + 12, 8.0, std::max(8.0, canvas.height() - kDoneSize.height() - 8))};
}

QRectF SafeZoneOverlay::canvasRect() const {
    return Geometry::canvasRect(m_frame, m_canvasFrame, m_canvasFrame.height());
}

QVariantList SafeZoneOverlay::guides() const {
    QVariantList out;
    for (const Geometry::Guide& guide : Geometry::guides(m_format, canvasRect()))
        out << QVariantMap{{"kind", guide.kind == Geometry::Guide::Kind::Band ? "band" : "dashed"},
                           {"x", guide.rect.x()},
                           {"y", guide.rect.y()},
                           {"width", guide.rect.width()},
                           {"height", guide.rect.height()},
                           {"label", guide.label}};
    return out;
}

void SafeZoneOverlay::moveBy(double dx, double dy) {
    if (!m_dragStart) m_dragStart = m_frame;
    setFrame(Geometry::moved(*m_dragStart, dx, dy));
}

void SafeZoneOverlay::resizeBy(double dx) {
    if (!m_dragStart) m_dragStart = m_frame;
    setFrame(Geometry::resized(*m_dragStart, dx, m_format));
}

void SafeZoneOverlay::endDrag() {
    m_dragStart.reset();
}

void SafeZoneOverlay::update() {
    if (!m_visible) {
        if (m_window) m_window->hide();
        return;
    }
    const Desktop desktop = Desktop::now();
    const std::optional<Screen> underMouse = desktop.underMouse();
    if (!underMouse) return;
    if (m_frame.width() < 40 || !desktop.overlapping(m_frame))
        setFrame(Geometry::defaultFrame(underMouse->visibleFrame, m_format));
    const Screen screen = desktop.overlapping(m_frame).value_or(*underMouse);
    if (m_canvasFrame != screen.frame) {
        m_canvasFrame = screen.frame;
        emit geometryChanged();
    }

    ensureWindow();
    if (QScreen* target = Platform::get<Screens>().qscreen(screen.name))
        m_window->setScreen(target);
    m_window->setGeometry(Geometry::toDesktop(screen.frame, desktop.primaryBottom).toAlignedRect());
    PanelWindowing& windowing = Platform::get<PanelWindowing>();
    // Clicks pass through to the applications below unless the frame is edited.
    windowing.setInputRegion(m_window, m_editing ? QRect(QPoint(), m_window->size()) : QRect());
    shapeWindow();
    m_window->show();
    m_window->raise();
    // Escape needs the keyboard while editing; otherwise the overlay never
    // takes it. A window just shown takes it once the window system shows it.
    m_keyboardWanted = m_editing;
    if (m_editing) {
        if (m_window->isExposed()) takeKeyboard();
    } else {
        windowing.refuseKeyboard(m_window);
    }
}

void SafeZoneOverlay::takeKeyboard() {
    m_keyboardWanted = false;
    // The user's press in the program asked for the editing: a window
    // manager that holds back a program's own request lets it through.
    Platform::get<PanelWindowing>().takeKeyboard(m_window, m_lastPressTime);
}

bool SafeZoneOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress)
        m_lastPressTime = static_cast<QMouseEvent*>(event)->timestamp();
    else if (event->type() == QEvent::Expose && watched == m_window && m_keyboardWanted &&
             m_window->isExposed())
        takeKeyboard();
    return false;
}

void SafeZoneOverlay::ensureWindow() {
    if (m_window) return;
    m_window = new QQuickView(ViewEngine::shared(), nullptr);
    // Not a tool window: a window manager may take a tool window for a helper
    // of the program's other windows (the notch) and hide it whenever another
    // program is active, the guides with it.
    m_window->setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                       Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    m_window->setColor(Qt::transparent);
    m_window->setResizeMode(QQuickView::SizeRootObjectToView);
    HoverTargetsTrim::follow(m_window);
    m_window->create();
    PanelWindowing& windowing = Platform::get<PanelWindowing>();
    windowing.makeFloatingPanel(m_window);
    windowing.setInputRegion(m_window, QRect());
    connect(&windowing, &PanelWindowing::compositingChanged, this, &SafeZoneOverlay::shapeWindow);
    m_window->setSource(ViewEngine::viewUrl("SafeZoneCanvas.qml"));
}

// Without a compositing manager the transparent canvas would show black over
// the whole screen: only the guides' lines and the editing controls are drawn.
void SafeZoneOverlay::shapeWindow() {
    if (!m_window) return;
    PanelWindowing& windowing = Platform::get<PanelWindowing>();
    if (windowing.isCompositing(m_window)) {
        windowing.setVisibleRegion(m_window, std::nullopt);
        return;
    }
    const QRectF r = canvasRect();
    QRegion shown = ring(r.adjusted(-1, -1, 1, 1), 3);
    for (const Geometry::Guide& guide : Geometry::guides(m_format, r))
        shown +=
            guide.kind == Geometry::Guide::Kind::Dashed ? ring(guide.rect, 2) : ring(guide.rect, 1);
    const QPoint centre = r.center().toPoint();
    shown += QRect(centre.x() - 10, centre.y(), 20, 1);
    shown += QRect(centre.x(), centre.y() - 10, 1, 20);
    if (m_editing) {
        shown += QRect(r.bottomRight().toPoint() - QPoint(9, 9), QSize(18, 18));
        shown += QRectF(donePosition(), kDoneSize).toAlignedRect();
    }
    windowing.setVisibleRegion(m_window, shown);
}
