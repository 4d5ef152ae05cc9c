#pragma once

#include <QtQml/qqmlregistration.h>

#include <QQuickItem>

#include "notch/NotchShape.h"

// Base of the scene-graph items laid out in the notch outline: the outline's
// (animatable) radii and its island flag, with one signal for any change.
class NotchShapedItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(double topRadius READ topRadius WRITE setTopRadius NOTIFY outlineChanged)
    Q_PROPERTY(double bottomRadius READ bottomRadius WRITE setBottomRadius NOTIFY outlineChanged)
    Q_PROPERTY(bool island READ island WRITE setIsland NOTIFY outlineChanged)
public:
    explicit NotchShapedItem(QQuickItem* parent = nullptr);

    double topRadius() const { return m_shape.topRadius; }
    void setTopRadius(double r);
    double bottomRadius() const { return m_shape.bottomRadius; }
    void setBottomRadius(double r);
    bool island() const { return m_shape.island; }
    void setIsland(bool island);

    const NotchShape& shape() const { return m_shape; }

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
