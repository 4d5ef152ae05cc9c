#pragma once

#include <QColor>
#include <QPainter>
#include <functional>

// A soft shadow or glow of what `draw` paints, blurred by `radius` points and
// laid in `color` under the painter's current clip. Draws only the shadow; the
// caller paints the shape itself afterwards.
namespace SoftShadow {
void paint(QPainter& painter, const QRectF& bounds, const QColor& color, qreal radius,
           const std::function<void(QPainter&)>& draw);
}
