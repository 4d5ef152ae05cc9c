#include "notch/NotchPanel.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickItem>
#include <QRunnable>
#include <QSemaphore>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "core/HoverTargetsTrim.h"
#include "core/TitledWindow.h"
#include "core/ViewEngine.h"
#include "notch/NotchOutlineItem.h"
#include "platform/Clock.h"
#include "platform/PanelWindowing.h"
#include "platform/Platform.h"

namespace {

// Around what the still notch draws: its antialiased edge.
constexpr double kDrawnMargin = 8;
// How long a frame already on its way may take to reach the window.
constexpr int kFrameWaitMs = 100;
// How long a window manager may take to restack a window it has just
// activated or raised on a click, in seconds.
constexpr double kRestackWait = 0.15;

// Does nothing on the render thread; once it is gone, so is the frame that
// was being drawn when it was posted.
class FrameDone : public QRunnable {
public:
    explicit FrameDone(std::shared_ptr<QSemaphore> done) : m_done(std::move(done)) {}
    ~FrameDone() override { m_done->release(); }
    void run() override {}

private:
    std::shared_ptr<QSemaphore> m_done;
};

// What `item` and the items in it draw, in scene coordinates; an item that
// clips keeps its items inside it.
QRectF drawnBoundsOf(const QQuickItem* item) {
    QRectF bounds;
    if (item->width() > 0 && item->height() > 0)
        bounds = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    if (item->clip()) return bounds;
    for (const QQuickItem* child : item->childItems())
        if (child->isVisible() && child->opacity() > 0) bounds |= drawnBoundsOf(child);
    return bounds;
}

bool isTextField(const QQuickItem* item) {
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
}

// The text field that `item` is part of: the field itself, or one of its
// own items over it, such as the placeholder text of an empty field.
QQuickItem* fieldOf(QQuickItem* item) {
    for (; item; item = item->parentItem())
        if (isTextField(item)) return item;
    return nullptr;
}

// The item that a press at `point` (in `item`'s coordinates) reaches
// first: the topmost visible, enabled item under it that takes the left
// button. Items that take no buttons let the press through.
QQuickItem* pressTarget(QQuickItem* item, QPointF point) {
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        if (!(*child)->isVisible() || !(*child)->isEnabled()) continue;
        const QPointF local = item->mapToItem(*child, point);
        if ((*child)->clip() && !(*child)->contains(local)) continue;
        if (QQuickItem* found = pressTarget(*child, local)) return found;
    }
    const bool takes = item->acceptedMouseButtons().testFlag(Qt::LeftButton);
    return takes && item->contains(point) ? item : nullptr;
}

}  // namespace

NotchPanel::NotchPanel(const ScreenInfo& screen) : QQuickView(ViewEngine::shared(), nullptr) {
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
             Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    setColor(Qt::transparent);
    setResizeMode(QQuickView::SizeRootObjectToView);
    HoverTargetsTrim::follow(this);
    if (QScreen* target = Platform::get<Screens>().qscreen(screen.name)) setScreen(target);
    create();
    Platform::get<PanelWindowing>().makeFloatingPanel(this);
    // Nothing takes the mouse until the controller says where the notch is.
    Platform::get<PanelWindowing>().setInputRegion(this, QRect());
    setSource(ViewEngine::viewUrl("NotchRootView.qml"));
    followOutline();
    followOverlay();
    connect(this, &QQuickWindow::activeFocusItemChanged, this, &NotchPanel::takeKeyboardForText);
    connect(this, &QWindow::activeChanged, this, [this] {
        if (isActive()) return;
        // Another window took the keyboard; it stays there.
        if (std::exchange(m_askedForKeyboard, false))
            Platform::get<PanelWindowing>().forgetKeyboardHolder(this);
        keyboardGone();
    });
    // It comes to the front when it takes the keyboard, and on a click.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &NotchPanel::staysAbove);
    qGuiApp->installEventFilter(this);
}

NotchPanel::~NotchPanel() {
    // The view's own destructor tears the content down after this part of
    // the panel is gone: what the content, the application and the window
    // system say meanwhile must not reach the panel's slots.
    qGuiApp->removeEventFilter(this);
    qGuiApp->disconnect(this);
    if (Platform::isInstalled<PanelWindowing>()) Platform::get<PanelWindowing>().disconnect(this);
    disconnect(this, nullptr, this, nullptr);
    QList<QQuickItem*> items{contentItem()};
    while (!items.isEmpty()) {
        QQuickItem* item = items.takeLast();
        item->disconnect(this);
        items += item->childItems();
    }
}

bool NotchPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched->isWindowType())
        staysAbove(static_cast<QWindow*>(watched));
    return QQuickView::eventFilter(watched, event);
}

void NotchPanel::staysAbove(QWindow* window) {
    if (!window || window == this || !isVisible() || !keptBelowTheNotch(window)) return;
    raise();
    // The window manager may restack the window only after it told the
    // application it has the keyboard or the click.
    Platform::get<Clock>().after(kRestackWait, this, [this] {
        if (isVisible()) raise();
    });
}

void NotchPanel::takeKeyboardForText() {
    if (isActive() || !isTextField(activeFocusItem())) return;
    askForKeyboard();
}

void NotchPanel::askForKeyboard() {
    // The window that has the keyboard now gets it back when the panel is
    // done with it.
    if (!std::exchange(m_askedForKeyboard, true))
        Platform::get<PanelWindowing>().noteKeyboardHolder(this);
    // Until now the window system kept the keyboard away from the panel.
    // A window manager that holds back an application's request lets the
    // user's press through.
    Platform::get<PanelWindowing>().takeKeyboard(this, m_lastPressTime);
}

void NotchPanel::keyboardGone() {
    if (QQuickItem* item = activeFocusItem(); isTextField(item)) item->setFocus(false);
    Platform::get<PanelWindowing>().refuseKeyboard(this);
}

void NotchPanel::place(const QRectF& frame) {
    const QRect rect = frame.toAlignedRect();
    if (rect == m_frame) return;
    m_frame = rect;
    sizeContent();
    fitWindow();
    writeMouseArea();
}

void NotchPanel::setResting(bool resting) {
    if (resting == m_resting) return;
    m_resting = resting;
    fitWindow();
}

void NotchPanel::sizeContent() {
    contentItem()->setSize(m_frame.size());
    if (QQuickItem* root = rootObject()) root->setSize(m_frame.size());
}

void NotchPanel::resizeEvent(QResizeEvent* event) {
    // The content keeps the frame's size at every size of the window: the
    // notch is laid out once, and a popup finds the whole panel's room.
    if (m_frame.isEmpty()) return QQuickView::resizeEvent(event);
    QResizeEvent full(m_frame.size(), event->oldSize());
    QQuickWindow::resizeEvent(&full);
}

QRectF NotchPanel::drawnBounds() const {
    QRectF bounds;
    if (QQuickItem* root = rootObject())
        for (const QQuickItem* child : root->childItems())
            if (child->isVisible() && child->opacity() > 0) bounds |= drawnBoundsOf(child);
    return bounds;
}

bool NotchPanel::shellReshaping() const {
    QQuickItem* root = rootObject();
    QQuickItem* shell = root ? root->findChild<QQuickItem*>("shell") : nullptr;
    return shell && shell->property("reshaping").toBool();
}

void NotchPanel::fitWindow() {
    if (m_frame.isEmpty()) return;
    QSize size = m_frame.size();
    if (m_resting && !shellReshaping() && popupRegion().isEmpty()) {
        QRectF drawn = drawnBounds();
        if (!drawn.isEmpty()) {
            drawn.adjust(0, 0, kDrawnMargin, kDrawnMargin);
            // What takes the mouse around the notch keeps taking it.
            if (!m_mouseArea.isEmpty()) drawn |= m_mouseArea.translated(-m_frame.topLeft());
            size = QSize(int(std::ceil(drawn.right())), int(std::ceil(drawn.bottom())))
                       .boundedTo(size);
        }
    }
    const QRect rect(m_frame.topLeft(), size);
    if (rect == geometry()) return;
    finishFrame();
    Platform::get<PanelWindowing>().setGeometry(this, rect);
}

void NotchPanel::finishFrame() {
    // A frame that the render thread draws at the old size and shows once
    // the window has the new one would show shifted, or not at all. The
    // thread runs its jobs between frames, and begins the next only when
    // this thread asks for it.
    auto done = std::make_shared<QSemaphore>();
    scheduleRenderJob(new FrameDone(done), QQuickWindow::NoStage);
    done->tryAcquire(1, kFrameWaitMs);
}

QQuickItem* NotchPanel::overlay() const {
    // The only other item beside the root; it is told while it is being
    // made, before it is known for what it is.
    for (QQuickItem* child : contentItem()->childItems())
        if (child != rootObject()) return child;
    return nullptr;
}

void NotchPanel::followOverlay() {
    // The overlay is made with the first popup, maybe while the view loads.
    auto follow = [this] {
        if (m_overlay || !(m_overlay = overlay())) return;
        connect(m_overlay, &QQuickItem::childrenChanged, this, &NotchPanel::followPopups);
        connect(m_overlay, &QQuickItem::visibleChildrenChanged, this, &NotchPanel::followPopups);
        connect(m_overlay, &QQuickItem::visibleChanged, this, &NotchPanel::followPopups);
        followPopups();
    };
    connect(contentItem(), &QQuickItem::childrenChanged, this, follow);
    follow();
}

void NotchPanel::followPopups() {
    // The window is whole before a popup draws, and the outline takes it in.
    for (QQuickItem* popup : m_overlay->childItems()) {
        for (auto changed :
             {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
              &QQuickItem::heightChanged, &QQuickItem::visibleChanged, &QQuickItem::opacityChanged})
            connect(popup, changed, this, &NotchPanel::followPopups, Qt::UniqueConnection);
    }
    fitWindow();
    updateOutline();
}

QRegion NotchPanel::popupRegion() const {
    QRegion region;
    if (!m_overlay || !m_overlay->isVisible()) return region;
    for (const QQuickItem* popup : m_overlay->childItems())
        if (popup->isVisible() && popup->opacity() > 0 && popup->width() > 0 && popup->height() > 0)
            region += popup->mapRectToScene(QRectF(0, 0, popup->width(), popup->height()))
                          .toAlignedRect();
    return region;
}

void NotchPanel::setMouseArea(const QRectF& area) {
    if (area == m_mouseArea) return;
    m_mouseArea = area;
    writeMouseArea();
    fitWindow();
}

void NotchPanel::setVisibleRegion(const QRegion& region) {
    if (region == m_visibleRegion) return;
    m_visibleRegion = region;
    writeShape();
}

void NotchPanel::followOutline() {
    // Asked once per change, not at each frame of the outline's motion.
    PanelWindowing& windowing = Platform::get<PanelWindowing>();
    m_blurOffered = windowing.blursBehind(this);
    connect(&windowing, &PanelWindowing::compositingChanged, this,
            [this] { m_blurOffered = Platform::get<PanelWindowing>().blursBehind(this); });
    connect(&windowing, &PanelWindowing::compositingChanged, this, &NotchPanel::updateOutline);
    QQuickItem* root = rootObject();
    QQuickItem* shell = root ? root->findChild<QQuickItem*>("shell") : nullptr;
    auto* background = root ? root->findChild<NotchOutlineItem*>("background") : nullptr;
    if (shell && background) {
        for (auto changed : {&QQuickItem::xChanged, &QQuickItem::yChanged,
                             &QQuickItem::widthChanged, &QQuickItem::heightChanged}) {
            connect(shell, changed, this, &NotchPanel::fitWindow);
            connect(shell, changed, this, &NotchPanel::updateOutline);
        }
        connect(background, &NotchOutlineItem::outlineChanged, this, &NotchPanel::updateOutline);
        // The glass comes and goes.
        connect(background, SIGNAL(changed()), this, SLOT(updateBlur()));
        // An outline about to move has the whole frame to move in.
        connect(shell, SIGNAL(reshapingChanged()), this, SLOT(fitWindow()));
        // The shadow comes and goes.
        connect(root, &QQuickItem::visibleChildrenChanged, this, &NotchPanel::fitWindow);
    }
    updateOutline();
}

QRegion NotchPanel::drawnOutline() const {
    QQuickItem* root = rootObject();
    QQuickItem* shell = root ? root->findChild<QQuickItem*>("shell") : nullptr;
    auto* background = root ? root->findChild<NotchOutlineItem*>("background") : nullptr;
    if (!shell || !background) return {};
    const QRectF frame = shell->mapRectToScene(QRectF(0, 0, shell->width(), shell->height()));
    const QPolygonF polygon = background->shape().path(frame).toFillPolygon();
    return QRegion(polygon.toPolygon(), Qt::WindingFill);
}

void NotchPanel::updateOutline() {
    std::optional<QRegion> outline;
    if (!Platform::get<PanelWindowing>().isCompositing(this)) {
        // What a popup shows beside the outline shows too.
        outline = drawnOutline() + popupRegion();
    }
    if (outline != m_outline) {
        m_outline = outline;
        writeShape();
    }
    updateBlur();
}

void NotchPanel::updateBlur() {
    // The glass lets through what lies behind it only where the compositor
    // blurs it; elsewhere it keeps its opaque fill.
    QQuickItem* root = rootObject();
    QQuickItem* background = root ? root->findChild<NotchOutlineItem*>("background") : nullptr;
    const bool blur = m_blurOffered && background && background->property("glass").toBool();
    const std::optional<QRegion> region = blur ? std::optional(drawnOutline()) : std::nullopt;
    if (background) background->setProperty("blurredBehind", blur);
    if (m_writtenBlur == region) return;
    m_writtenBlur = region;
    Platform::get<PanelWindowing>().setBlurRegion(this, region);
}

void NotchPanel::writeShape() {
    std::optional<QRegion> shape;
    if (m_outline)
        shape = m_visibleRegion.isEmpty() ? *m_outline : m_outline->intersected(m_visibleRegion);
    else if (!m_visibleRegion.isEmpty())
        shape = m_visibleRegion;
    if (m_writtenShape == shape) return;
    m_writtenShape = shape;
    Platform::get<PanelWindowing>().setVisibleRegion(this, shape);
}

void NotchPanel::writeMouseArea() {
    const QRect local = m_mouseArea.isEmpty()
                            ? QRect()
                            : m_mouseArea.translated(-m_frame.topLeft()).toAlignedRect();
    Platform::get<PanelWindowing>().setInputRegion(this, local);
}

bool NotchPanel::isTypingTarget() const {
    return isActive() && isTextField(activeFocusItem());
}

void NotchPanel::resignKey() {
    // Also while the keyboard is still on its way: it must not arrive after.
    if (!std::exchange(m_askedForKeyboard, false) && !isActive()) return;
    keyboardGone();
    if (Platform::get<PanelWindowing>().returnKeyboard(this)) return;
    // The window before is gone: withdrawing the panel makes the window
    // manager give the keyboard to another.
    hide();
    show();
}

void NotchPanel::keyPressEvent(QKeyEvent* event) {
    emit keyPressed();
    QQuickView::keyPressEvent(event);
    // Escape that no item of the panel took: the user is done with the
    // field, and the keyboard goes back.
    if (event->key() == Qt::Key_Escape && !event->isAccepted()) resignKey();
}

void NotchPanel::mousePressEvent(QMouseEvent* event) {
    m_lastPressTime = event->timestamp();
    QQuickView::mousePressEvent(event);
    // Once another window has taken the keyboard, no item of the panel has
    // the active focus, and a field that takes a press no longer takes the
    // focus with it: the press gives the field the focus and asks for the
    // keyboard, which then reaches the field.
    if (isActive()) return;
    QQuickItem* field = fieldOf(pressTarget(contentItem(), event->position()));
    if (!field) return;
    field->forceActiveFocus(Qt::MouseFocusReason);
    askForKeyboard();
}
