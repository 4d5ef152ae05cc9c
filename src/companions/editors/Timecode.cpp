#include "companions/editors/Timecode.h"

#include <QList>
#include <algorithm>
#include <cmath>

namespace {

bool isSeparator(QChar c) {
    return c == ':' || c == ';' || c == '.' || c == ',';
}

// Spaces and tabs only: a line break inside a field makes it unreadable.
QStringView trimmed(QStringView piece) {
    auto blank = [](QChar c) { return c == ' ' || c == '\t'; };
    while (!piece.isEmpty() && blank(piece.front())) piece = piece.mid(1);
    while (!piece.isEmpty() && blank(piece.back())) piece.chop(1);
    return piece;
}

// An optional sign and one or more ASCII digits, within 64 bits.
std::optional<qint64> readInteger(QStringView piece) {
    bool negative = false;
    if (!piece.isEmpty() && (piece.front() == '+' || piece.front() == '-')) {
        negative = piece.front() == '-';
        piece = piece.mid(1);
    }
    if (piece.isEmpty()) return std::nullopt;
    qint64 value = 0;
    for (QChar c : piece) {
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c.unicode() - '0';
        // Built downward so that the most negative number reads too.
        if (__builtin_mul_overflow(value, 10, &value) ||
            __builtin_sub_overflow(value, digit, &value))
            return std::nullopt;
    }
    if (!negative && __builtin_mul_overflow(value, -1, &value)) return std::nullopt;
    return value;
}

}  // namespace

namespace Timecode {

qint64 roundedRate(double fps) {
    if (!std::isfinite(fps)) return 25;
    // Rates far beyond any camera's still give a count, not an overflow.
    return static_cast<qint64>(std::round(std::clamp(fps, -1e9, 1e9)));
}

std::optional<qint64> framesFromTimecode(QStringView text, double fps) {
    QList<qint64> fields;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isSeparator(text[i])) continue;
        const QStringView piece = text.mid(start, i - start);
        start = i + 1;
        if (piece.isEmpty()) continue;
        const std::optional<qint64> value = readInteger(trimmed(piece));
        if (!value) return std::nullopt;
        fields.append(*value);
    }
    if (fields.isEmpty()) return std::nullopt;
    while (fields.size() < 4) fields.prepend(0);
    // ((hours × 60 + minutes) × 60 + seconds) × rate + frames
    const qint64 factors[] = {60, 60, roundedRate(fps)};
    qint64 total = fields[0];
    for (int i = 0; i < 3; ++i)
        if (__builtin_mul_overflow(total, factors[i], &total) ||
            __builtin_add_overflow(total, fields[i + 1], &total))
            return std::nullopt;
    return total;
}

QString timecodeFromFrames(qint64 frames, double fps) {
    const qint64 perSecond = std::max<qint64>(roundedRate(fps), 1);
    const qint64 seconds = frames / perSecond;
    return QString::asprintf("%02lld:%02lld:%02lld:%02lld", seconds / 3600, (seconds / 60) % 60,
                             seconds % 60, frames % perSecond);
}

}  // namespace Timecode
