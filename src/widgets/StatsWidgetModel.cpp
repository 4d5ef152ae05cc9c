/*
 * Maps the readings of the shared SystemStats to gauges with colours and, for processor and
 * battery, a temperature text. The gauges are computed on each read, and a change of the
 * statistics or of the accent emits the one `changed` signal that makes QML read them again.
 * Sampling is asked for through setActive(), which drops repeated values so that each start() is
 * matched by one stop(); the destructor gives back a start still held.
 */
#include "widgets/StatsWidgetModel.h"

#include <cmath>

#include "activities/SystemStats.h"
#include "core/Accent.h"

namespace {

QColor red() {
    return QColor::fromRgbF(1.0f, 0.3f, 0.3f);
}
QColor orange() {
    return QColor::fromRgbF(1.0f, 0.62f, 0.2f);
}
QColor green() {
    return QColor::fromRgbF(0.62f, 0.88f, 0.36f);
}

// A missing temperature becomes an empty string, so a gauge can do without the text.
QString detail(const std::optional<double>& temperature) {
    return temperature ? StatsWidgetModel::temperatureText(*temperature) : QString();
}

}  // namespace

StatsWidgetModel::StatsWidgetModel(QObject* parent) : QObject(parent) {
    connect(&SystemStats::shared(), &SystemStats::changed, this, &StatsWidgetModel::changed);
    connect(&Accent::shared(), &Accent::changed, this, &StatsWidgetModel::changed);
}

StatsWidgetModel::~StatsWidgetModel() {
    setActive(false);
}

QColor StatsWidgetModel::cpuColor(std::optional<double> temperature) {
    // The higher limit is tested first, since 92 would pass the test for 75 too. A missing
    // temperature fails both tests and ends at the accent.
    if (temperature && *temperature >= 90) return red();
    if (temperature && *temperature >= 75) return orange();
    return Accent::accentColor();
}

QColor StatsWidgetModel::batteryColor(double level, std::optional<double> temperature) {
    // The level is a fraction, and it is tested before the temperature: 0.15 at 42 °C is red, not
    // orange.
    if (level <= 0.2) return red();
    if (temperature && *temperature >= 45) return red();
    if (temperature && *temperature >= 40) return orange();
    return green();
}

QString StatsWidgetModel::temperatureText(double celsius, const QLocale& locale) {
    // Rounding comes after the conversion: 36.6 becomes 97.88 and shows 98, while rounding to 37
    // first would give 98.6 and show 99.
    if (locale.measurementSystem() == QLocale::ImperialUSSystem)
        return QString::number(std::lround(celsius * 9 / 5 + 32)) + QStringLiteral("°F");
    return QString::number(std::lround(celsius)) + QStringLiteral("°C");
}

void StatsWidgetModel::setActive(bool active) {
    if (active == m_active) return;
    m_active = active;
    if (active)
        SystemStats::shared().start();
    else
        SystemStats::shared().stop();
    emit activeChanged();
}

void StatsWidgetModel::setStyleRaw(const QString& raw) {
    if (raw == m_styleRaw) return;
    m_styleRaw = raw;
    emit styleChanged();
}

GaugeReading StatsWidgetModel::cpuGauge() const {
    const auto& stats = SystemStats::shared();
    return GaugeReading::processor(stats.cpu(), cpuColor(stats.cpuTemperature()),
                                   detail(stats.cpuTemperature()));
}

GaugeReading StatsWidgetModel::memoryGauge() const {
    return GaugeReading::memory(SystemStats::shared().memory(), Accent::secondColor());
}

bool StatsWidgetModel::hasBattery() const {
    return SystemStats::shared().battery().has_value();
}

GaugeReading StatsWidgetModel::batteryGauge() const {
    const auto& stats = SystemStats::shared();
    // Without a battery the level falls back to 0, which batteryColor() turns red; hasBattery() is
    // what tells this case from a battery that is really at 0.
    const double level = stats.battery().value_or(0);
    return GaugeReading::battery(level, batteryColor(level, stats.batteryTemperature()),
                                 stats.charging(), detail(stats.batteryTemperature()));
}
