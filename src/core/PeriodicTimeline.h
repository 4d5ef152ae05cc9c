#pragma once

#include <QDateTime>
#include <QObject>

class PlatformTimer;

// The clock of an animated view: ticks every `interval` seconds while it
// lives, and gives the time of the latest tick as seconds since the
// reference date, 1 January 2001 UTC, which the view's motion formulas use.
class PeriodicTimeline : public QObject {
    Q_OBJECT
public:
    PeriodicTimeline(double interval, QObject* parent);

    double t() const { return m_t; }
    static double secondsSinceReferenceDate(const QDateTime& when);

signals:
    void ticked();

private:
    void tick();

    double m_t = 0;
};
