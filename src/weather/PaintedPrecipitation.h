#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPainterPath>
#include <QPointer>

#include "core/MotionClock.h"
#include "core/PaintedItem.h"
#include "weather/PrecipitationCells.h"

// Falling weather, painted. Every cell gives birth on the line just above
// the top edge at its birth rate; each particle keeps the speed, direction,
// size and alpha that `sceneHash` gives it and falls under its cell's
// acceleration for its lifetime. The sky starts 15 seconds into the fall,
// so it is full when it appears. A blinking storm lights the whole item
// twice near the end of every 7 seconds. It repaints at the motion clock's
// rate, and only while it shows something. Nothing is drawn outside
// `outline` when one is given (a QPainterPath in item coordinates), nor
// outside the bounds.
class PaintedPrecipitation : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PrecipitationCells* cells READ cells WRITE setCells NOTIFY cellsChanged)
    Q_PROPERTY(QVariant outline READ outline WRITE setOutline NOTIFY outlineChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
public:
    struct Particle {
        int cell = 0;
        qint64 index = 0;  // the particle's number in its cell, from the start
        QPointF centre;
        double size = 0;
        double alpha = 0;
    };

    // Seconds of fall already in the air when the cells start.
    static constexpr double preRoll = 15;
    // One cycle of the storm's lightning, in seconds.
    static constexpr double flashCycle = 7;

    explicit PaintedPrecipitation(QQuickItem* parent = nullptr);

    PrecipitationCells* cells() const { return m_cells; }
    void setCells(PrecipitationCells* cells);
    // A QPainterPath; anything else (undefined in QML) is none.
    QVariant outline() const { return QVariant::fromValue(m_outline); }
    void setOutline(const QVariant& outline);
    bool running() const { return m_frames.held(); }

    // The particles inside `bounds` `t` seconds after the cells started.
    static QList<Particle> particlesAt(const QList<PrecipitationCells::Cell>& cells,
                                       const QSizeF& bounds, double t);
    // The lightning's opacity `t` seconds after the cells started.
    static double flashOpacity(double t);
    void paint(QPainter* painter) override;

signals:
    void cellsChanged();
    void outlineChanged();
    void runningChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void restart();
    void updateFrames();

    QPointer<PrecipitationCells> m_cells;
    QPainterPath m_outline;
    double m_start = 0;
    MotionClockHold m_frames;
};
