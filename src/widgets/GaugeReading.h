#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>

// One gauge's fields as a view binds them: the reading (a fraction 0–1), its
// colour, the symbol on top, the hover help and the detail line (empty for
// none). The processor, memory and battery gauges of the statistics widget
// and of the style picker's samples share their symbols and help.
struct GaugeReading {
    Q_GADGET
    QML_VALUE_TYPE(gaugeReading)
    Q_PROPERTY(double value MEMBER value)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString help MEMBER help)
    Q_PROPERTY(QString detail MEMBER detail)
public:
    double value = 0;
    QColor color = Qt::white;
    QString icon;
    QString help;
    QString detail;

    static GaugeReading processor(double value, const QColor& color, const QString& detail);
    static GaugeReading memory(double value, const QColor& color);
    static GaugeReading battery(double value, const QColor& color, bool charging,
                                const QString& detail);

    bool operator==(const GaugeReading&) const = default;
};
