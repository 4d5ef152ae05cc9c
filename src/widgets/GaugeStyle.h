#pragma once

#include <QList>
#include <QString>

// The look of every gauge of the application, chosen by the user and stored
// by raw name under "gauge.style".
class GaugeStyle {
public:
    enum class Kind { Liquid, Ring, Bar, Segments, Dial, Digital };

    // In picker order.
    static const QList<Kind>& allCases();
    static QString rawValue(Kind style);
    static QString pickerLabel(Kind style);
    // The style whose raw name equals `text` exactly; liquid for any other text.
    static Kind fromStored(const QString& text);

    // The reading as the gauges show it: clamped to 0–1 and rounded to whole
    // percents, halves away from zero. A reading that is not a number shows
    // as empty.
    static double shownFraction(double value);
    // The level of the liquid: the reading clamped to 0–1, not rounded; one
    // that is not a number stays so, and leaves the liquid where it is.
    static double liquidLevel(double value);
    // The shown fraction in whole percents, "42"; "–" for a reading that is
    // not a number.
    static QString percentNumber(double value);
    // The same followed by "%".
    static QString percentText(double value);
};
