#pragma once

#include <QtQml/qqmlregistration.h>

#include "core/MotionClock.h"
#include "notch/NotchShapedItem.h"
#include "views/ThemeMotionView.h"

// The moving decorations of the notch theme inside the notch outline, drawn
// in the scene graph at each tick of the shared motion clock while visible
// and moving. Clicks fall through to the content below.
class ThemeMotionItem : public NotchShapedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(ThemeMotion)
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY changed)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY changed)
    Q_PROPERTY(bool moving READ moving NOTIFY movingChanged)
public:
    explicit ThemeMotionItem(QQuickItem* parent = nullptr);

    QString theme() const { return m_theme; }
    void setTheme(const QString& raw);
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
    bool m_reduceMotion = false;
    MotionClockHold m_frames;
    ThemeMotionView m_view;
};
