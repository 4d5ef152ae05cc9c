#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QList>
#include <QPainterPath>

#include "core/PaintedItem.h"

// A line of recent values across the item, scaled to the largest of them
// (at least 1), with the area under it fading from the colour to clear.
// Draws nothing with fewer than two values.
class SparklineItem : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<double> values READ values WRITE setValues NOTIFY valuesChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    static constexpr double kLineWidth = 1.4;

    explicit SparklineItem(QQuickItem* parent = nullptr);

    // The line through the values in a box of `size`; empty below two values.
    static QPainterPath line(const QList<double>& values, QSizeF size);

    QList<double> values() const { return m_values; }
    void setValues(const QList<double>& values);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;

signals:
    void valuesChanged();
    void colorChanged();

private:
    QList<double> m_values;
    QColor m_color = Qt::white;
};
