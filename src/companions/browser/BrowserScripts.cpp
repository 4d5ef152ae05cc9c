/*
 * Turns the text answers of the page functions into typed values, with none for text of any other
 * shape, so that callers handle a missing video and an unreadable answer alike.
 */
#include "companions/browser/BrowserScripts.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <limits>

namespace BrowserScripts {

namespace {

// A number as a page script writes it, its words for the undefined and the
// infinite values included.
std::optional<double> pageNumber(const QString& piece) {
    if (piece == u"NaN") return std::numeric_limits<double>::quiet_NaN();
    if (piece == u"Infinity") return std::numeric_limits<double>::infinity();
    if (piece == u"-Infinity") return -std::numeric_limits<double>::infinity();
    bool ok = false;
    const double value = piece.toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

}  // namespace

std::optional<VideoState> videoState(const QString& answer) {
    QList<double> numbers;
    for (const QString& piece : answer.split(u';', Qt::SkipEmptyParts))
        if (const auto number = pageNumber(piece)) numbers.append(*number);
    // Pieces that are no number were dropped before this count: "12.5;NaN;1" gives time 12.5,
    // duration 0 and rate 1, while "12.5;1" gives none.
    if (numbers.size() != 3) return std::nullopt;
    return VideoState{numbers[0], std::isfinite(numbers[1]) ? numbers[1] : 0, numbers[2]};
}

std::optional<qint64> videoMoment(const QString& answer) {
    static const QRegularExpression whole("^[+-]?[0-9]+$");
    if (!whole.match(answer).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 second = answer.toLongLong(&ok);
    // The pattern sets no bound on the digits, so a number too large for 64 bits passes it and is
    // turned away here.
    return ok ? std::optional(second) : std::nullopt;
}

}  // namespace BrowserScripts
