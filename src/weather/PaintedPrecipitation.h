#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QQuickPaintedItem>

#include "core/MotionClock.h"
#include "weather/PrecipitationCells.h"

// Falling weather painted by hand, for the scene graph that draws no
// particles (the software renderer). Every cell gives birth on the line
// just above the top edge at its birth rate; each particle keeps the speed,
// direction, size and alpha that `sceneHash` gives it and falls under its
// cell's acceleration for its lifetime. The sky starts 15 seconds into the
// fall, like the emitters, and repaints at the motion clock's rate only
// while it shows something.
class PaintedPrecipitation : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PrecipitationCells* cells READ cells WRITE setCells NOTIFY cellsChanged)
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

    explicit PaintedPrecipitation(QQuickItem* parent = nullptr);

    PrecipitationCells* cells() const { return m_cells; }
    void setCells(PrecipitationCells* cells);
    bool running() const { return m_frames.held(); }

    // The particles inside `bounds` `t` seconds after the cells started.
    static QList<Particle> particlesAt(const QList<PrecipitationCells::Cell>& cells,
                                       const QSizeF& bounds, double t);
    void paint(QPainter* painter) override;

signals:
    void cellsChanged();
    void runningChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void restart();
    void updateFrames();

    QPointer<PrecipitationCells> m_cells;
    double m_start = 0;
    MotionClockHold m_frames;
};
