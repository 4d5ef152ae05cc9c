#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include "views/NotchShape.h"
#include "views/NotchTheme.h"

// Base of the items that paint a notch theme inside or along an outline: the
// theme's raw name and the outline's (animatable) radii.
class ThemedOutlineItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY themeChanged)
    Q_PROPERTY(double topRadius READ topRadius WRITE setTopRadius NOTIFY outlineChanged)
    Q_PROPERTY(double bottomRadius READ bottomRadius WRITE setBottomRadius NOTIFY outlineChanged)
    Q_PROPERTY(bool island READ island WRITE setIsland NOTIFY outlineChanged)
public:
    explicit ThemedOutlineItem(QQuickItem* parent = nullptr);

    QString theme() const { return m_theme; }
    void setTheme(const QString& raw);
    double topRadius() const { return m_shape.topRadius; }
    void setTopRadius(double r);
    double bottomRadius() const { return m_shape.bottomRadius; }
    void setBottomRadius(double r);
    bool island() const { return m_shape.island; }
    void setIsland(bool island);

    NotchTheme notchTheme() const { return NotchTheme::resolve(m_theme); }
    // Neon looks its accent up at every draw, so it follows app, site and skin.
    QColor tint() const;
    const NotchShape& shape() const { return m_shape; }

signals:
    void themeChanged();
    void outlineChanged();

private:
    QString m_theme;
    NotchShape m_shape;
};
