#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>

#include "core/MotionClock.h"
#include "core/PaintedItem.h"
#include "widgets/LiquidLayers.h"

// The tank of the liquid gauge: a faint glass, the liquid at the level and
// its gradient rim, clipped to a rounded rectangle. It is drawn again at each
// tick of the shared motion clock while it is visible and its liquid moves.
class LiquidLayerView : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double level READ level WRITE setLevel NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(bool animated READ animated WRITE setAnimated NOTIFY changed)
    Q_PROPERTY(bool moving READ moving NOTIFY movingChanged)
public:
    static constexpr double kCornerRadius = 14;

    explicit LiquidLayerView(QQuickItem* parent = nullptr);

    double level() const { return m_level; }
    void setLevel(double level);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    bool animated() const { return m_animated; }
    void setAnimated(bool animated);
    // Whether it takes frames from the motion clock.
    bool moving() const { return m_frames.held(); }

    const LiquidLayers& layers() const { return m_layers; }

    void paint(QPainter* painter) override;

signals:
    void changed();
    void movingChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    template <class T>
    void assign(T& field, const T& value);
    void updateMoving();

    double m_level = -1;  // none yet
    QColor m_color = Qt::white;
    bool m_animated = true;
    MotionClockHold m_frames;
    LiquidLayers m_layers;
};
