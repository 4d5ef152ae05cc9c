/*
 * Compares the remembered date with the clock's at each midnight timer, wake and zone change, and
 * signals only when they differ.
 */
#include "calendar/DayChangeWatch.h"

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/SessionEvents.h"

DayChangeWatch::DayChangeWatch(QObject* parent) : QObject(parent) {
    SessionEvents& session = Platform::get<SessionEvents>();
    connect(&session, &SessionEvents::didWake, this, &DayChangeWatch::check);
    connect(&session, &SessionEvents::timeZoneChanged, this, &DayChangeWatch::check);
    m_day = Platform::get<Clock>().now().date();
    arm();
}

void DayChangeWatch::arm() {
    // Runs inside the old timer's own callback when midnight fires, hence deleteLater() rather
    // than delete.
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
    }
    const QDateTime now = Platform::get<Clock>().now();
    const QDateTime midnight = QDateTime(now.date().addDays(1), QTime(0, 0));
    // At 23:59:30 this gives 30 seconds; the floor of 1 ms keeps the delay positive.
    const double seconds = std::max<qint64>(1, now.msecsTo(midnight)) / 1000.0;
    m_timer = Platform::get<Clock>().after(seconds, this, [this] { check(); });
}

void DayChangeWatch::check() {
    const QDate today = Platform::get<Clock>().now().date();
    // Armed before the comparison, so a wake at noon or a timer firing early still leaves one
    // pending.
    arm();
    if (today == m_day) return;
    m_day = today;
    emit dayChanged();
}
