/*
 * Builds ready-made gauge readings, pairing the caller's value and colour, which pass through
 * unchanged, with a fixed symbol name and a help text translated at each call.
 */
#include "widgets/GaugeReading.h"

#include <QCoreApplication>

GaugeReading GaugeReading::processor(double value, const QColor& color, const QString& detail) {
    // The values fill the struct by position: value, color, icon, help, detail.
    return {value, color, QStringLiteral("cpu"), QCoreApplication::translate("Brimlet", "Procesor"),
            detail};
}

GaugeReading GaugeReading::memory(double value, const QColor& color) {
    return {value,
            color,
            QStringLiteral("memorychip"),
            QCoreApplication::translate("Brimlet", "Pamięć"),
            {}};
}

GaugeReading GaugeReading::battery(double value, const QColor& color, bool charging,
                                   const QString& detail) {
    return {value, color,
            charging ? QStringLiteral("bolt.fill") : QStringLiteral("battery.75percent"),
            QCoreApplication::translate("Brimlet", "Bateria"), detail};
}
