/*
 * Turns raw system readings into the values and histories that views bind to. start() takes a
 * first sample at once and sets a repeating timer; each tick runs sample(), which updates the
 * members in place and ends with a single changed(). Load is a difference between two tick
 * readings, so the last one is kept between samples, also across a stop.
 */
#include "activities/SystemStats.h"

#include <algorithm>
#include <numeric>

#include "activities/BatteryService.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

constexpr double kInterval = 2;
constexpr double kFirstLoadDelay = 0.25;
constexpr qsizetype kHistoryLength = 40;

// Drops from the front, so the oldest values go first: a 41st value removes one and the list stays
// at 40, about 80 s of samples.
void appendBounded(QList<double>& history, double value) {
    history.append(value);
    if (history.size() > kHistoryLength) history.remove(0, history.size() - kHistoryLength);
}

QVariant variant(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant();
}

}  // namespace

SystemStats& SystemStats::shared() {
    return ServiceRegistry::get<SystemStats>();
}

// A later user finds the timer running and is just counted.
void SystemStats::start() {
    ++m_users;
    if (m_timer) return;
    // Must be read before sample(), which fills m_lastTicks.
    const bool firstEver = !m_lastTicks;
    sample();
    auto& clock = Platform::get<Clock>();
    // The load needs two tick readings; give it a first value soon.
    if (firstEver) clock.after(kFirstLoadDelay, this, [this] { sample(); });
    m_timer = clock.every(kInterval, 0, this, [this] { sample(); });
}

// A call without a matching start() leaves the count at 0, never below.
void SystemStats::stop() {
    if (m_users > 1) {
        --m_users;
        return;
    }
    m_users = 0;
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }
}

void SystemStats::sample() {
    const auto& sensors = Platform::get<SystemSensors>();
    if (const auto ticks = sensors.cpuTicks()) {
        // The load is the busy share of the ticks since the last reading: busy up 50 while total
        // is up 200 gives 0.25. A total that has not grown would divide by zero, so the old load
        // stays.
        if (m_lastTicks && ticks->total > m_lastTicks->total)
            m_cpu = std::clamp(
                (ticks->busy - m_lastTicks->busy) / (ticks->total - m_lastTicks->total), 0.0, 1.0);
        m_lastTicks = ticks;
    }
    if (const auto memory = sensors.memoryFraction()) m_memory = *memory;

    if (!m_thermometer) m_thermometer = CPUTemperature::create();
    const QList<double> die = CPUTemperature::read(m_thermometer->sensors());
    // The mean of the die sensors; the battery below takes its hottest sensor instead. No reading
    // clears the value rather than keeping an old one.
    m_cpuTemperature =
        die.isEmpty() ? std::nullopt
                      : std::optional(std::accumulate(die.begin(), die.end(), 0.0) / die.size());
    const QList<double> battery = CPUTemperature::read(m_thermometer->batterySensors());
    m_batteryTemperature = battery.isEmpty()
                               ? std::nullopt
                               : std::optional(*std::max_element(battery.begin(), battery.end()));

    // Appended even when a reading failed, repeating the last value, so both histories stay
    // equally long.
    appendBounded(m_cpuHistory, m_cpu);
    appendBounded(m_memoryHistory, m_memory);

    if (const auto reading = readMacBattery()) {
        m_battery = reading->percent / 100.0;
        m_charging = reading->onAC;
    }
    emit changed();
}

QVariant SystemStats::batteryValue() const {
    return variant(m_battery);
}
QVariant SystemStats::cpuTemperatureValue() const {
    return variant(m_cpuTemperature);
}
QVariant SystemStats::batteryTemperatureValue() const {
    return variant(m_batteryTemperature);
}
