#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The small office calculators: numbers as people write them in cells,
// statistics of copied cells, VAT and percent change.
namespace OfficeCalc {

// "1 234,50 zł" → 1234.5, "1,234.50" → 1234.5, "12,5%" → 0.125, "(5)" → 5;
// none for "1.234.567", "5-" or "abc". The later of "," and "." is the
// decimal mark; a lone "," is one.
std::optional<double> parseLooseNumber(const QString& text);

// The cells of a copied range: split at tabs, line breaks and ";", empty
// pieces dropped (a piece of spaces is a cell).
QStringList splitCells(const QString& text);

// The numbers among the cells, in their order.
QList<double> cellNumbers(const QStringList& cells);

struct CellStatistics {
    double sum = 0;
    double average = 0;
    double median = 0;
    double min = 0;
    double max = 0;
};
// Of no numbers: all 0.
CellStatistics cellStatistics(const QList<double>& numbers);

// The locale's decimal writing with at most 4 fraction digits and none
// forced: what the statistics tiles show and copy.
QString formatDecimal(double value);
// "%.2f" with a full stop whatever the locale.
QString formatFixed2(double value);

struct Vat {
    double gross = 0;           // net amount → gross
    std::optional<double> net;  // gross amount → net; none at a rate of -100 %
    double vat = 0;             // the tax on a net amount
};
Vat vat(double amount, double ratePercent);
// The VAT rates offered, in percent.
const QList<double>& vatRates();

// (to − from) / from × 100; 0 when from is 0.
double percentChange(double from, double to);
// "+25.00%", "-12.50%": a plus for 0 and above.
QString changeLine(double change);
// "100 to 125% z 80": the new value as typed, its share of the old one, the
// old value as typed.
QString changeExplanation(const QString& fromText, const QString& toText);

}  // namespace OfficeCalc
