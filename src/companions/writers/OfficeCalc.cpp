/*
 * Free functions that keep no state between calls. Copied text goes through splitCells(),
 * cellNumbers() and cellStatistics(), and the figures are then written by formatDecimal().
 * parseLooseNumber() decides what counts as a number, both for cells and for the typed values in
 * changeExplanation(). Only formatDecimal() follows the locale; the other formatters write a full
 * stop.
 */
#include "companions/writers/OfficeCalc.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <numeric>

namespace OfficeCalc {

namespace {

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) ||
           c == QChar(0x2028) || c == QChar(0x2029);
}

bool isHorizontalSpace(QChar c) {
    return c.isSpace() && !isLineBreak(c);
}

// Line breaks at the ends stay, so "12%" followed by one does not end in a percent sign and reads
// as 12, not 0.12.
QString trimmedHorizontally(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isHorizontalSpace(text.at(start))) ++start;
    while (end > start && isHorizontalSpace(text.at(end - 1))) --end;
    return text.mid(start, end - start);
}

}  // namespace

std::optional<double> parseLooseNumber(const QString& text) {
    const QString trimmed = trimmedHorizontally(text);
    const bool percent = trimmed.endsWith(u'%');
    QString kept;
    bool numeric = false;
    for (const uint c : trimmed.toUcs4()) {
        // Takes in more than the ASCII digits: "5 m²" keeps "5²", which the pattern below rejects,
        // so it gives none and not 5.
        if (QChar::isNumber(c)) {
            numeric = true;
            kept.append(QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1));
        } else if (c == ',' || c == '.' || c == '-') {
            // Whatever is neither a number nor one of these marks is dropped: "1 234,50 zł" leaves
            // "1234,50".
            kept.append(QChar(char16_t(c)));
        }
    }
    if (!numeric) return std::nullopt;
    const qsizetype comma = kept.lastIndexOf(u',');
    const qsizetype point = kept.lastIndexOf(u'.');
    // With both marks the earlier kind groups thousands and is removed: "1.234,50" becomes
    // "1234.50".
    if (comma >= 0 && point >= 0) {
        if (point > comma) {
            kept.remove(u',');
        } else {
            kept.remove(u'.');
            kept.replace(u',', u'.');
        }
    } else if (comma >= 0) {
        // "1,234" therefore reads as 1.234, and "1,2,3" becomes "1.2.3", which fails the pattern.
        kept.replace(u',', u'.');
    }
    // One optional minus in front and at most one point, so a date such as "2024-01-15" is no
    // number.
    static const QRegularExpression decimal(R"(^-?(?:[0-9]+\.?[0-9]*|\.[0-9]+)$)");
    if (!decimal.match(kept).hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = kept.toDouble(&ok);
    if (!ok) return std::nullopt;
    return percent ? value / 100 : value;
}

QStringList splitCells(const QString& text) {
    static const QRegularExpression separators(R"([\t\n\r;])");
    // Dropping empty pieces makes "\r\n" a single break, but an empty cell vanishes too, so a
    // position in the list is not a column.
    return text.split(separators, Qt::SkipEmptyParts);
}

QList<double> cellNumbers(const QStringList& cells) {
    QList<double> numbers;
    for (const QString& cell : cells)
        if (const auto number = parseLooseNumber(cell)) numbers.append(*number);
    return numbers;
}

CellStatistics cellStatistics(const QList<double>& numbers) {
    CellStatistics stats;
    // Leaves before the division by n and before first() and last(), which need an element.
    if (numbers.isEmpty()) return stats;
    const qsizetype n = numbers.size();
    stats.sum = std::accumulate(numbers.begin(), numbers.end(), 0.0);
    stats.average = stats.sum / double(n);
    QList<double> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    // Of 1, 2, 10 the middle one, 2; of 1, 2, 3, 10 the mean of the middle two, 2.5.
    stats.median = n % 2 ? sorted.at(n / 2) : (sorted.at(n / 2 - 1) + sorted.at(n / 2)) / 2;
    stats.min = sorted.first();
    stats.max = sorted.last();
    return stats;
}

QString formatDecimal(double value) {
    const QLocale locale;
    QString text = locale.toString(value, 'f', 4);
    const QString mark = locale.decimalPoint();
    // Zeros go first, then a mark left bare: "12.5000" gives "12.5", "3.0000" gives "3." and then
    // "3". Text without a mark, such as infinity, is left alone.
    if (text.contains(mark)) {
        while (text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(mark)) text.chop(mark.size());
    }
    return text;
}

QString formatFixed2(double value) {
    return QString::asprintf("%.2f", value);
}

// Reads the same amount both ways: 100 at 23 % gives 123 gross if it is net, and about 81.30 net
// if it is gross.
Vat vat(double amount, double ratePercent) {
    Vat result;
    const double factor = ratePercent / 100 + 1;
    result.gross = factor * amount;
    if (factor != 0) result.net = amount / factor;
    result.vat = amount * ratePercent / 100;
    return result;
}

const QList<double>& vatRates() {
    static const QList<double> rates = {23, 8, 5, 0};
    return rates;
}

double percentChange(double from, double to) {
    return from == 0 ? 0 : (to - from) / from * 100;
}

QString changeLine(double change) {
    // A negative number brings its own minus; only the plus has to be added.
    return QString::asprintf("%s%.2f%%", change >= 0 ? "+" : "", change);
}

QString changeExplanation(const QString& fromText, const QString& toText) {
    const double from = parseLooseNumber(fromText).value_or(0);
    const double to = parseLooseNumber(toText).value_or(0);
    const double share = from == 0 ? 0 : to / from * 100;
    // Text that is no number counts as 0 in the share but is shown as typed. The three-argument
    // arg() fills all places at once, so a "%1" within typed text is not replaced.
    return QString("%1 to %2% z %3").arg(toText, formatDecimal(share), fromText);
}

}  // namespace OfficeCalc
