#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>

#include "notch/NotchShapedItem.h"

// Composes what is already drawn beneath it inside the notch outline laid
// out in its frame, or outside it: the looks that shader effects give where
// the scene graph runs them, for the software renderer, which draws this
// with its painter. Other scene graphs draw nothing here.
class OutlineCompositeItem : public NotchShapedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(OutlineComposite)
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY changed)
public:
    enum Mode {
        // What lies inside the outline, multiplied by the colour.
        Multiply,
        // What lies outside the outline, erased: a cut to the outline.
        ClearOutside,
        // What lies inside the outline, blurred over about `radius` points.
        Blur,
    };
    Q_ENUM(Mode)

    explicit OutlineCompositeItem(QQuickItem* parent = nullptr);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    double radius() const { return m_radius; }
    void setRadius(double radius);

signals:
    void changed();

protected:
    // The outline laid out in `rect`: the notch's own, unless a subclass
    // draws another.
    virtual QPainterPath outline(const QRectF& rect) const { return shape().path(rect); }

    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    template <class T>
    void assign(T& field, const T& value);

    Mode m_mode = Multiply;
    QColor m_color = Qt::white;
    double m_radius = 0;
};
