#pragma once

#include <QString>

// The counts of a text that the writing tools show: used for selections,
// copied texts, speech estimates, PDF text and reading times alike.
struct TextStats {
    // Pieces between white space that hold a letter or a digit.
    int words = 0;
    // User-perceived characters (grapheme clusters), not code units.
    int characters = 0;
    int charactersNoSpaces = 0;
    int sentences = 0;
    // Lines that are not blank.
    int paragraphs = 0;

    bool operator==(const TextStats&) const = default;
};

TextStats textStats(const QString& text);
