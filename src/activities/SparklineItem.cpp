/*
 * Plots a list of numbers as a line across the item's whole width, with a fading fill beneath. The
 * setters only store and request a repaint; the path is rebuilt from the values and the current
 * size at each paint.
 */
#include "activities/SparklineItem.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

SparklineItem::SparklineItem(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
}

QPainterPath SparklineItem::line(const QList<double>& values, QSizeF size) {
    QPainterPath path;
    const qsizetype n = values.size();
    // A single value has no span to spread over, and n - 1 would divide by zero below.
    if (n < 2) return path;
    // The floor of 1 keeps an all-zero list on the bottom edge instead of dividing by zero. Values
    // 0, 2, 4 in 100 × 20 give (0, 20), (50, 10), (100, 0).
    const double peak = std::max(1.0, *std::max_element(values.begin(), values.end()));
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF point(i * size.width() / double(n - 1),
                            (1 - values[i] / peak) * size.height());
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    return path;
}

void SparklineItem::setValues(const QList<double>& values) {
    if (values == m_values) return;
    m_values = values;
    emit valuesChanged();
    update();
}

void SparklineItem::setColor(const QColor& color) {
    if (color == m_color) return;
    m_color = color;
    emit colorChanged();
    update();
}

void SparklineItem::paint(QPainter* painter) {
    const QSizeF size(width(), height());
    const QPainterPath path = line(m_values, size);
    if (path.isEmpty()) return;
    painter->setRenderHint(QPainter::Antialiasing);
    // The fill closes a copy through the bottom corners, so the stroke follows the values alone.
    QPainterPath area = path;
    area.lineTo(size.width(), size.height());
    area.lineTo(0, size.height());
    area.closeSubpath();
    QLinearGradient fade(0, 0, 0, size.height());
    QColor top = m_color;
    top.setAlphaF(0.35f);
    QColor clear = m_color;
    clear.setAlphaF(0);
    fade.setColorAt(0, top);
    fade.setColorAt(1, clear);
    painter->fillPath(area, fade);
    painter->strokePath(path, QPen(m_color, kLineWidth));
}
