#include "views/NotchBackgroundItem.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(alpha);
    return color;
}

}  // namespace

NotchBackgroundItem::NotchBackgroundItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &NotchBackgroundItem::changed, this, [this] { update(); });
}

template <class T>
void NotchBackgroundItem::assign(T& field, const T& value) {
    if (field == value) return;
    field = value;
    emit changed();
}

void NotchBackgroundItem::setTopRadius(double value) { assign(m_topRadius, value); }
void NotchBackgroundItem::setBottomRadius(double value) { assign(m_bottomRadius, value); }
void NotchBackgroundItem::setIsland(bool value) { assign(m_island, value); }
void NotchBackgroundItem::setBackground(NotchRootViewModel::Background value) {
    assign(m_background, value);
}
void NotchBackgroundItem::setPrimaryTint(const QColor& value) { assign(m_primary, value); }
void NotchBackgroundItem::setSecondaryTint(const QColor& value) { assign(m_secondary, value); }
void NotchBackgroundItem::setRim(bool value) { assign(m_rim, value); }

void NotchBackgroundItem::paint(QPainter* painter) {
    const QRectF frame = boundingRect();
    const QPainterPath outline = NotchShape::path(m_island, frame, m_topRadius, m_bottomRadius);
    QLinearGradient gradient(frame.topLeft(), frame.bottomLeft());
    if (m_rim) {
        gradient.setStops({{0, Qt::transparent},
                           {0.35, Qt::transparent},
                           {1, QColor::fromRgbF(1, 1, 1, 0.28)}});
        QPen pen(QBrush(gradient), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        painter->strokePath(outline, pen);
        return;
    }
    switch (m_background) {
        case NotchRootViewModel::Background::Black:
            painter->fillPath(outline, Qt::black);
            return;
        case NotchRootViewModel::Background::Gradient:
            gradient.setStops({{0, Qt::black},
                               {0.2, Qt::black},
                               {0.7, m_primary},
                               {1, m_secondary}});
            painter->fillPath(outline, Qt::black);
            break;
        case NotchRootViewModel::Background::Glass:
            // No blur of what lies behind on this desktop: the glass is the
            // gradient over a translucent dark fill.
            gradient.setStops({{0, Qt::black},
                               {0.18, withAlpha(Qt::black, 0.9)},
                               {0.6, withAlpha(m_primary, 0.55)},
                               {1, withAlpha(m_secondary, 0.32)}});
            painter->fillPath(outline, withAlpha(Qt::black, 0.55));
            break;
    }
    painter->fillPath(outline, gradient);
}
