/*
 * Turns gauge styles into their stored names and picker labels and back, and turns raw readings
 * into what the gauges show. The style half rests on one constant table read through entry(); the
 * number half is a chain in which percentText builds on percentNumber, and that on shownFraction,
 * so picture and text round alike.
 */
#include "widgets/GaugeStyle.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct Entry {
    const char* raw;
    const char* label;
};

// Indexed by GaugeStyle::Kind.
constexpr std::array<Entry, 6> kEntries{{
    {"liquid", QT_TRANSLATE_NOOP("Brimlet", "Płyn")},
    {"ring", QT_TRANSLATE_NOOP("Brimlet", "Pierścień")},
    {"bar", QT_TRANSLATE_NOOP("Brimlet", "Termometr")},
    {"segments", QT_TRANSLATE_NOOP("Brimlet", "Diody")},
    {"dial", QT_TRANSLATE_NOOP("Brimlet", "Licznik")},
    {"digital", QT_TRANSLATE_NOOP("Brimlet", "Cyfrowy")},
}};

const Entry& entry(GaugeStyle::Kind style) {
    // The index is not checked, so a new Kind needs its row at the same position in the table.
    return kEntries[static_cast<size_t>(style)];
}

}  // namespace

const QList<GaugeStyle::Kind>& GaugeStyle::allCases() {
    static const QList<Kind> all{Kind::Liquid,   Kind::Ring, Kind::Bar,
                                 Kind::Segments, Kind::Dial, Kind::Digital};
    return all;
}

QString GaugeStyle::rawValue(Kind style) {
    return QString::fromLatin1(entry(style).raw);
}

QString GaugeStyle::pickerLabel(Kind style) {
    return QCoreApplication::translate("Brimlet", entry(style).label);
}

GaugeStyle::Kind GaugeStyle::fromStored(const QString& text) {
    for (Kind style : allCases())
        if (text == QLatin1String(entry(style).raw)) return style;
    return Kind::Liquid;
}

double GaugeStyle::shownFraction(double value) {
    // NaN is tested by itself because it would pass both the comparison and std::min.
    if (std::isnan(value) || value <= 0) return 0;
    // For example 0.426 becomes 42.6, then 43, then 0.43; 1.7 is cut to 1.
    return std::round(std::min(value, 1.0) * 100) / 100;
}

double GaugeStyle::liquidLevel(double value) {
    return std::isnan(value) ? value : std::clamp(value, 0.0, 1.0);
}

QString GaugeStyle::percentNumber(double value) {
    if (std::isnan(value)) return QStringLiteral("–");
    // Rounded again, not truncated: 0.29 * 100 is slightly below 29 in binary and would be cut to
    // 28.
    return QString::number(std::lround(shownFraction(value) * 100));
}

QString GaugeStyle::percentText(double value) {
    return percentNumber(value) + '%';
}
