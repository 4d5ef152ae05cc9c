/*
 * Gives QML a dashed border whose four properties share one change signal, which serves both the
 * bindings and the item's own repaint.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QList>

#include "core/PaintedItem.h"

// A dashed border drawn inside a rounded rectangle the size of the item,
// with butt caps; dashes and gaps in points.
class DashedOutline : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY changed)
    Q_PROPERTY(QList<qreal> dashes READ dashes WRITE setDashes NOTIFY changed)

public:
    explicit DashedOutline(QQuickItem* parent = nullptr);

    double radius() const { return m_radius; }
    void setRadius(double radius);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);
    QList<qreal> dashes() const { return m_dashes; }
    void setDashes(const QList<qreal>& dashes);

    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    // The body can stay in the .cpp because only the setters there call it. Assigning an equal
    // value emits nothing, so bindings do not echo.
    template <class T>
    void assign(T& field, const T& value);

    double m_radius = 0;
    QColor m_color = Qt::white;
    // Zero or less draws nothing.
    double m_lineWidth = 1;
    // Alternating dash and gap lengths, starting with a dash; the empty default gives a solid
    // line.
    QList<qreal> m_dashes;
};
