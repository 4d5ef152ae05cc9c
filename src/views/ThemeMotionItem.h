#pragma once

#include <QtQml/qqmlregistration.h>

#include <QQuickItem>

#include "core/MotionClock.h"
#include "views/NotchShape.h"
#include "views/ThemeMotionView.h"

// The moving decorations of the notch theme inside the notch outline, drawn
// in the scene graph at each tick of the shared motion clock while visible
// and moving. Clicks fall through to the content below.
class ThemeMotionItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(ThemeMotion)
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY changed)
    Q_PROPERTY(double topRadius READ topRadius WRITE setTopRadius NOTIFY changed)
    Q_PROPERTY(double bottomRadius READ bottomRadius WRITE setBottomRadius NOTIFY changed)
    Q_PROPERTY(bool island READ island WRITE setIsland NOTIFY changed)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY changed)
    Q_PROPERTY(bool moving READ moving NOTIFY movingChanged)
public:
    explicit ThemeMotionItem(QQuickItem* parent = nullptr);

    QString theme() const { return m_theme; }
    void setTheme(const QString& raw);
    double topRadius() const { return m_shape.topRadius; }
    void setTopRadius(double r);
    double bottomRadius() const { return m_shape.bottomRadius; }
    void setBottomRadius(double r);
    bool island() const { return m_shape.island; }
    void setIsland(bool island);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);
    // Whether it takes frames from the motion clock.
    bool moving() const { return m_frames.held(); }

    const ThemeMotionView& layers() const { return m_view; }

signals:
    void changed();
    void movingChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    template <class T>
    void assign(T& field, const T& value);
    // Hands the current inputs to the layers, as every update of the view does.
    void sync();
    void updateMoving();

    QString m_theme;
    NotchShape m_shape;
    bool m_reduceMotion = false;
    MotionClockHold m_frames;
    ThemeMotionView m_view;
};
