/*
 * Keeps a time in seconds that is read from the clock at construction and again at each periodic
 * tick.
 */
#include "core/PeriodicTimeline.h"

#include "platform/Clock.h"
#include "platform/Platform.h"

PeriodicTimeline::PeriodicTimeline(double interval, QObject* parent) : QObject(parent) {
    m_t = secondsSinceReferenceDate(Platform::get<Clock>().now());
    Platform::get<Clock>().every(interval, 0, this, [this] { tick(); });
}

double PeriodicTimeline::secondsSinceReferenceDate(const QDateTime& when) {
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    return reference.msecsTo(when) / 1000.0;
}

void PeriodicTimeline::tick() {
    // Updated before the signal, so that directly connected slots read the new time.
    m_t = secondsSinceReferenceDate(Platform::get<Clock>().now());
    emit ticked();
}
