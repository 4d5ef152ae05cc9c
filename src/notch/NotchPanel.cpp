#include "notch/NotchPanel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickItem>
#include <algorithm>
#include <utility>

#include "core/ViewEngine.h"
#include "notch/NotchOutlineItem.h"
#include "platform/PanelWindowing.h"
#include "platform/Platform.h"

namespace {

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
    if (QScreen* target = Platform::get<Screens>().qscreen(screen.name)) setScreen(target);
    create();
    Platform::get<PanelWindowing>().makeFloatingPanel(this);
    // Nothing takes the mouse until the controller says where the notch is.
    Platform::get<PanelWindowing>().setInputRegion(this, QRect());
    setSource(ViewEngine::viewUrl("NotchRootView.qml"));
    followOutline();
    connect(this, &QQuickWindow::activeFocusItemChanged, this, &NotchPanel::takeKeyboardForText);
    connect(this, &QWindow::activeChanged, this, [this] {
        if (isActive()) return;
        // Another window took the keyboard; it stays there.
        if (std::exchange(m_askedForKeyboard, false))
            Platform::get<PanelWindowing>().forgetKeyboardHolder(this);
        keyboardGone();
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
    setFlag(Qt::WindowDoesNotAcceptFocus, false);
    requestActivate();
}

void NotchPanel::keyboardGone() {
    if (QQuickItem* item = activeFocusItem(); isTextField(item)) item->setFocus(false);
    setFlag(Qt::WindowDoesNotAcceptFocus, true);
}

void NotchPanel::place(const QRectF& frame) {
    const QRect rect = frame.toAlignedRect();
    if (rect == geometry()) return;
    setGeometry(rect);
    writeMouseArea();
}

void NotchPanel::setMouseArea(const QRectF& area) {
    if (area == m_mouseArea) return;
    m_mouseArea = area;
    writeMouseArea();
}

void NotchPanel::setVisibleRegion(const QRegion& region) {
    if (region == m_visibleRegion) return;
    m_visibleRegion = region;
    writeShape();
}

void NotchPanel::followOutline() {
    connect(&Platform::get<PanelWindowing>(), &PanelWindowing::compositingChanged, this,
            &NotchPanel::updateOutline);
    QQuickItem* root = rootObject();
    QQuickItem* shell = root ? root->findChild<QQuickItem*>("shell") : nullptr;
    auto* background = root ? root->findChild<NotchOutlineItem*>("background") : nullptr;
    if (shell && background) {
        for (auto changed : {&QQuickItem::xChanged, &QQuickItem::yChanged,
                             &QQuickItem::widthChanged, &QQuickItem::heightChanged})
            connect(shell, changed, this, &NotchPanel::updateOutline);
        connect(background, &NotchOutlineItem::outlineChanged, this, &NotchPanel::updateOutline);
    }
    updateOutline();
}

void NotchPanel::updateOutline() {
    std::optional<QRegion> outline;
    if (!Platform::get<PanelWindowing>().isCompositing(this)) {
        QQuickItem* root = rootObject();
        QQuickItem* shell = root ? root->findChild<QQuickItem*>("shell") : nullptr;
        auto* background = root ? root->findChild<NotchOutlineItem*>("background") : nullptr;
        outline = QRegion();
        if (shell && background) {
            const QRectF frame =
                shell->mapRectToScene(QRectF(0, 0, shell->width(), shell->height()));
            const QPolygonF polygon = background->shape().path(frame).toFillPolygon();
            outline = QRegion(polygon.toPolygon(), Qt::WindingFill);
        }
    }
    if (outline == m_outline) return;
    m_outline = outline;
    writeShape();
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
    const QRect local =
        m_mouseArea.isEmpty() ? QRect() : m_mouseArea.translated(-position()).toAlignedRect();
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
