/*
 * Holds the cut widths and notch size as properties and fills the resulting outline in white. A
 * changed value goes through assign(), whose signal schedules the repaint; path() builds the
 * outline afresh from the current values on each call.
 */
#include "notch/MagnetMaskItem.h"

#include <QPainter>

#include "core/SpringCurve.h"
#include "notch/MagnetMask.h"

namespace {

// One shared curve, so that the easing and the duration offered below belong together.
const SpringCurve& widthSpring() {
    static const SpringCurve spring = SpringCurve::fromResponse(0.15, 0.86);
    return spring;
}

}  // namespace

MagnetMaskItem::MagnetMaskItem(QQuickItem* parent) : NotchOutlineItem(parent) {
    connect(this, &MagnetMaskItem::changed, this, [this] { update(); });
}

template <class T>
void MagnetMaskItem::assign(T& field, const T& value) {
    // Setting an equal value emits nothing and so causes no repaint.
    if (field == value) return;
    field = value;
    emit changed();
}

void MagnetMaskItem::setLeft(double value) {
    assign(m_left, value);
}
void MagnetMaskItem::setRight(double value) {
    assign(m_right, value);
}
void MagnetMaskItem::setNotch(const QSizeF& value) {
    assign(m_notch, value);
}

QEasingCurve MagnetMaskItem::springEasing() {
    return widthSpring().easingCurve();
}
int MagnetMaskItem::springDuration() {
    return widthSpring().durationMs();
}

QPainterPath MagnetMaskItem::path(const QRectF& rect) const {
    return MagnetMask{m_left, m_right, shape(), m_notch}.path(rect);
}

void MagnetMaskItem::paint(QPainter* painter) {
    painter->fillPath(path(boundingRect()), Qt::white);
}
