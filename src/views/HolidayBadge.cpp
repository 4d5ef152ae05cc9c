/*
 * Supplies the symbols, font size and rocking angles of the holiday badge. A timeline ticking
 * every twelfth of a second refreshes m_t, from which both angles are computed.
 */
#include "views/HolidayBadge.h"

#include <cmath>

#include "core/PeriodicTimeline.h"

HolidayBadge::HolidayBadge(QObject* parent)
    : QObject(parent), m_timeline(new PeriodicTimeline(1.0 / 12, this)) {
    // Gives the angles a current time before the first tick.
    m_t = m_timeline->t();
    connect(m_timeline, &PeriodicTimeline::ticked, this, [this] {
        m_t = m_timeline->t();
        emit ticked();
    });
}

void HolidayBadge::setHoliday(const Holiday& holiday) {
    if (m_holiday == holiday) return;
    m_holiday = holiday;
    emit holidayChanged();
}

void HolidayBadge::setNotchHeight(double height) {
    if (m_notchHeight == height) return;
    m_notchHeight = height;
    emit notchHeightChanged();
}

QString HolidayBadge::rightSymbol() const {
    return m_holiday.symbols.size() > 1 ? m_holiday.symbols[1] : leftSymbol();
}

double HolidayBadge::fontPixelSize() const {
    return std::max(11.0, 0.5 * m_notchHeight);
}

double HolidayBadge::leftAngle(double t) {
    // Swings within 6 degrees either way, one full cycle taking about 3.9 seconds.
    return std::sin(1.6 * t) * 6;
}

double HolidayBadge::rightAngle(double t) {
    // The opposite sign and a lead of 1 radian keep the sides from mirroring exactly: at t = 0 the
    // left is at 0, the right near -5.
    return std::sin(1.6 * t + 1) * -6;
}
