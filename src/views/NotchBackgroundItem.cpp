/*
 * Paints one layer of the notch's background per item: the shadow with its body, the rim, or the
 * fill. The shadow flag wins over the rim flag, and the rim over the background style, so layers
 * shown together need separate items. Setters go through assign(), which signals only real
 * changes, and that signal schedules the repaint. The outline comes from the base class's shape.
 */
#include "views/NotchBackgroundItem.h"

#include <QLinearGradient>
#include <QPainter>

#include "core/SoftShadow.h"
#include "core/SystemColors.h"

namespace {

using SystemColors::withAlpha;

// The open notch's shadow without the glass style.
constexpr double kShadowRadius = 14;
constexpr double kShadowOffset = 6;

}  // namespace

NotchBackgroundItem::NotchBackgroundItem(QQuickItem* parent) : NotchOutlineItem(parent) {
    connect(this, &NotchBackgroundItem::changed, this, [this] { update(); });
}

template <class T>
void NotchBackgroundItem::assign(T& field, const T& value) {
    // Setting an equal value costs no repaint, so bindings may write the same value repeatedly.
    if (field == value) return;
    field = value;
    emit changed();
}

void NotchBackgroundItem::setBackground(NotchRootViewModel::Background value) {
    assign(m_background, value);
}
void NotchBackgroundItem::setPrimaryTint(const QColor& value) {
    assign(m_primary, value);
}
void NotchBackgroundItem::setSecondaryTint(const QColor& value) {
    assign(m_secondary, value);
}
void NotchBackgroundItem::setRim(bool value) {
    assign(m_rim, value);
}
void NotchBackgroundItem::setShadow(bool value) {
    assign(m_shadow, value);
}
void NotchBackgroundItem::setHollow(bool value) {
    assign(m_hollow, value);
}
void NotchBackgroundItem::setBlurredBehind(bool value) {
    assign(m_blurredBehind, value);
}

double NotchBackgroundItem::shadowMargin() const {
    // 2 × 14 + 6 = 34 on each side. The shadow is shifted down by 6, which still leaves 28, twice
    // the radius, below it.
    return 2 * kShadowRadius + kShadowOffset;
}

void NotchBackgroundItem::paint(QPainter* painter) {
    if (m_shadow) {
        const double margin = shadowMargin();
        // With the shadow on, the item must be larger than the notch by the margin on each side:
        // an item of 468 × 268 holds an outline of 400 × 200.
        const QPainterPath outline =
            shape().path(boundingRect().adjusted(margin, margin, -margin, -margin));
        SoftShadow::paint(
            *painter, boundingRect(), withAlpha(Qt::black, 0.45), kShadowRadius,
            [&](QPainter& p) { p.fillPath(outline.translated(0, kShadowOffset), Qt::black); });
        painter->setRenderHint(QPainter::Antialiasing);
        // Clear erases whatever the fill covers, so the body becomes a transparent hole with the
        // shadow left around it. This has to follow the shadow, which also lies under the body.
        if (m_hollow) painter->setCompositionMode(QPainter::CompositionMode_Clear);
        painter->fillPath(outline, Qt::black);
        return;
    }
    const QRectF frame = boundingRect();
    const QPainterPath outline = shape().path(frame);
    QLinearGradient gradient(frame.topLeft(), frame.bottomLeft());
    if (m_rim) {
        // The rim is invisible over the top 35% of the height and brightens to 28% white at the
        // bottom edge.
        gradient.setStops(
            {{0, Qt::transparent}, {0.35, Qt::transparent}, {1, QColor::fromRgbF(1, 1, 1, 0.28)}});
        QPen pen(QBrush(gradient), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        painter->strokePath(outline, pen);
        return;
    }
    switch (m_background) {
        case NotchRootViewModel::Background::Black:
            painter->fillPath(outline, Qt::black);
            // Returns before the shared gradient fill at the end: no stops are set here, and Qt's
            // default ones run from black to white.
            return;
        case NotchRootViewModel::Background::Gradient:
            gradient.setStops(
                {{0, Qt::black}, {0.2, Qt::black}, {0.7, m_primary}, {1, m_secondary}});
            // The opaque base keeps the window from showing through if a tint is translucent; the
            // gradient then goes on top.
            painter->fillPath(outline, Qt::black);
            break;
        case NotchRootViewModel::Background::Glass:
            if (m_blurredBehind) {
                // What lies behind shows through blurred, under a shade
                // that keeps white text readable; the top stays as dark as
                // the cut-out it joins.
                gradient.setStops({{0, withAlpha(Qt::black, 0.92)},
                                   {0.18, withAlpha(Qt::black, 0.62)},
                                   {0.6, withAlpha(m_primary, 0.5)},
                                   {1, withAlpha(m_secondary, 0.42)}});
                // This shade and the gradient add up: at the top 1 − 0.65 × 0.08 gives about 95%
                // opacity, at 18% of the height about 75%, and at the bottom about 62%.
                painter->fillPath(outline, withAlpha(Qt::black, 0.35));
                break;
            }
            // Unblurred, what lies behind would show through as it is: the
            // glass's gradient lies on an opaque dark fill, as without a
            // compositor.
            gradient.setStops({{0, Qt::black},
                               {0.18, withAlpha(Qt::black, 0.9)},
                               {0.6, withAlpha(m_primary, 0.55)},
                               {1, withAlpha(m_secondary, 0.32)}});
            // The gradient's translucent stops now only mix the tints with black, so the result is
            // opaque.
            painter->fillPath(outline, Qt::black);
            break;
    }
    painter->fillPath(outline, gradient);
}
