#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QLocale>
#include <QObject>
#include <QString>
#include <optional>

#include "widgets/GaugeReading.h"
#include "widgets/GaugeStyle.h"

// What the statistics widget shows of the shared system statistics: the
// processor, memory and battery gauges with their colours, symbols and
// temperatures, in the gauge style of `styleRaw`. The widget counts as one
// user of the sampler while `active`.
class StatsWidgetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QString styleRaw READ styleRaw WRITE setStyleRaw NOTIFY styleChanged)
    Q_PROPERTY(QString style READ style NOTIFY styleChanged)
    Q_PROPERTY(GaugeReading cpuGauge READ cpuGauge NOTIFY changed)
    Q_PROPERTY(GaugeReading memoryGauge READ memoryGauge NOTIFY changed)
    // No battery gauge without an internal battery.
    Q_PROPERTY(bool hasBattery READ hasBattery NOTIFY changed)
    Q_PROPERTY(GaugeReading batteryGauge READ batteryGauge NOTIFY changed)
public:
    explicit StatsWidgetModel(QObject* parent = nullptr);
    ~StatsWidgetModel() override;

    // The processor gauge's colour by its temperature: orange from 75 °C,
    // red from 90 °C, else the accent.
    static QColor cpuColor(std::optional<double> temperature);
    // The battery gauge's colour: red at 20 % or less or from 45 °C, orange
    // from 40 °C, else green.
    static QColor batteryColor(double level, std::optional<double> temperature);
    // Whole degrees, halves away from zero, in the unit of the locale's
    // measurement system: "48°C", or "118°F" under the US system.
    static QString temperatureText(double celsius, const QLocale& locale = QLocale());

    bool active() const { return m_active; }
    void setActive(bool active);
    QString styleRaw() const { return m_styleRaw; }
    void setStyleRaw(const QString& raw);
    GaugeStyle::Kind gaugeStyle() const { return GaugeStyle::fromStored(m_styleRaw); }
    QString style() const { return GaugeStyle::rawValue(gaugeStyle()); }

    GaugeReading cpuGauge() const;
    GaugeReading memoryGauge() const;
    bool hasBattery() const;
    GaugeReading batteryGauge() const;

signals:
    void activeChanged();
    void styleChanged();
    void changed();

private:
    bool m_active = false;
    QString m_styleRaw = GaugeStyle::rawValue(GaugeStyle::Kind::Liquid);
};
