#pragma once

#include <QtQml/qqmlregistration.h>

#include "core/PaintedItem.h"
#include "notch/NotchShape.h"

// Base of the items that paint inside or along the notch outline: the
// outline's (animatable) radii and its island flag. Any change repaints.
// A point belongs to the item only inside the outline.
class NotchOutlineItem : public PaintedItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(double topRadius READ topRadius WRITE setTopRadius NOTIFY outlineChanged)
    Q_PROPERTY(double bottomRadius READ bottomRadius WRITE setBottomRadius NOTIFY outlineChanged)
    Q_PROPERTY(bool island READ island WRITE setIsland NOTIFY outlineChanged)
public:
    explicit NotchOutlineItem(QQuickItem* parent = nullptr);

    double topRadius() const { return m_shape.topRadius; }
    void setTopRadius(double r);
    double bottomRadius() const { return m_shape.bottomRadius; }
    void setBottomRadius(double r);
    bool island() const { return m_shape.island; }
    void setIsland(bool island);

    const NotchShape& shape() const { return m_shape; }

    // Inside the outline laid out in the item's bounds: as a view's
    // containment mask, its clicks follow the outline.
    bool contains(const QPointF& point) const override;

signals:
    void outlineChanged();

private:
    void assign(auto& field, auto value) {
        if (field == value) return;
        field = value;
        emit outlineChanged();
    }

    NotchShape m_shape;
};
