/*
 * Reads the internal battery and turns its changes into short notices. start hooks up the change
 * signal and takes a first reading; each refresh compares its reading with m_wasOnAC and
 * m_warnedLow and then updates them, so a state that lasts is not announced again.
 */
#include "activities/BatteryService.h"

#include <cmath>

#include "activities/ActivityCenter.h"
#include "core/Settings.h"
#include "core/SystemColors.h"
#include "platform/Platform.h"
#include "platform/PowerSources.h"
#include "platform/ServiceRegistry.h"

namespace {

constexpr double kPowerChangeDuration = 3.5;
constexpr double kLowBatteryDuration = 5;
constexpr int kLowBatteryPercent = 20;

QString percentText(int percent) {
    return QString::number(percent) + '%';
}

}  // namespace

std::optional<MacBatteryReading> readMacBattery() {
    const auto sources = Platform::get<PowerSources>().snapshot();
    if (!sources) return std::nullopt;
    for (const PowerSourceDescription& source : *sources) {
        if (source.type != PowerSourceDescription::Type::internalBattery) continue;
        // Skips a source without both capacities; the check for a maximum below 1 also keeps the
        // division defined. 41 of 60 gives 68.3, rounded to 68.
        if (!source.currentCapacity || !source.maxCapacity || *source.maxCapacity < 1) continue;
        const double fraction = double(*source.currentCapacity) / double(*source.maxCapacity);
        return MacBatteryReading{source.onMains, static_cast<int>(std::round(fraction * 100))};
    }
    return std::nullopt;
}

BatteryService& BatteryService::shared() {
    return ServiceRegistry::get<BatteryService>();
}

void BatteryService::start() {
    if (m_started) return;
    m_started = true;
    connect(&Platform::get<PowerSources>(), &PowerSources::changed, this,
            &BatteryService::powerSourcesChanged);
    refresh();
}

void BatteryService::powerSourcesChanged() {
    // Queued even on the same thread, so the reading is taken once the signal's emission has
    // returned.
    QMetaObject::invokeMethod(this, &BatteryService::refresh, Qt::QueuedConnection);
}

void BatteryService::refresh() {
    const auto reading = readMacBattery();
    if (!reading) return;
    if (!Settings::batteryActivities.value()) {
        // Still recorded, so that turning the activities on later does not announce an old change.
        m_wasOnAC = reading->onAC;
        return;
    }
    auto& center = ActivityCenter::shared();
    // Empty on the first reading, which therefore shows no plug notice.
    if (m_wasOnAC && *m_wasOnAC != reading->onAC) {
        const Activity activity =
            reading->onAC ? Activity("bolt.fill", tr("Ładowanie"), percentText(reading->percent),
                                     SystemColors::green())
                          : Activity("battery.75percent", tr("Zasilanie z baterii"),
                                     percentText(reading->percent), SystemColors::white());
        center.show(activity, kPowerChangeDuration);
    }
    // Mains power or a charge of 21 % and above rearms the warning; 20, 19, 18 on battery warn
    // once.
    if (reading->onAC || reading->percent > kLowBatteryPercent) {
        m_warnedLow = false;
    } else if (!m_warnedLow) {
        m_warnedLow = true;
        center.show(Activity("battery.25percent", tr("Niski poziom baterii"),
                             percentText(reading->percent), SystemColors::red()),
                    kLowBatteryDuration);
    }
    m_wasOnAC = reading->onAC;
}
