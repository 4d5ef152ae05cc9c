/*
 * Chooses a noun's form from the last digits of a count.
 */
#include "core/PolishNoun.h"

QString PolishNoun::after(qint64 count) const {
    const qint64 n = count < 0 ? -count : count;
    // Only 1 or -1 itself: 21 falls through to many.
    if (n == 1) return one;
    const qint64 units = n % 10, tens = n % 100;
    if (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) return few;
    return many;
}

QString PolishNoun::counted(qint64 count) const {
    return QString::number(count) + ' ' + after(count);
}
