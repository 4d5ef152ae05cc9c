#pragma once

#include <QString>
#include <optional>

class QRegularExpressionMatch;

// The word counts an office application shows in its status texts: the whole
// document's, the selection's, or both.
struct WordCounts {
    std::optional<qint64> document;
    std::optional<qint64> selection;
    // The read ran out of its calls or its time before it saw the whole
    // window: a count it did not find may still be shown there.
    bool gaveUp = false;

    bool operator==(const WordCounts&) const = default;
};

// Reads one status text ("28 words, 177 characters", "Selected: 2 words,
// 10 characters", "3 of 1,204 words", "Zaznaczono: 12 słów"). The first
// matching pattern decides, even when its numbers do not read; none when no
// pattern matches.
std::optional<WordCounts> parseWordCounts(const QString& text);

// The number a group of the match holds, whatever it is grouped with: only
// its numeric characters count ("1 234", "1,234" and "1.234" are all 1234).
// None when the group took no part, holds no digit, or the digits are not
// ASCII ones that fit.
std::optional<qint64> matchNumber(const QRegularExpressionMatch& match, int group);
