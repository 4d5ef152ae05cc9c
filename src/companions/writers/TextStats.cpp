/*
 * Counts a text in two ways: words and paragraphs by one walk each over its code points, sentences
 * and characters by Qt's boundary finder over the UTF-16 string. An empty text gives zeros
 * throughout.
 */
#include "companions/writers/TextStats.h"

#include <QList>
#include <QTextBoundaryFinder>

namespace {

bool isLineBreak(char32_t c) {
    return c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == 0x85 || c == 0x2028 ||
           c == 0x2029;
}

// White space in the Unicode sense, line breaks included.
bool isBlank(char32_t c) {
    return isLineBreak(c) || QChar::isSpace(c);
}

bool isWordCharacter(char32_t c) {
    return QChar::isLetter(c) || QChar::isNumber(c);
}

// A piece is counted when a blank or the end of the text closes it, and only if it held a letter
// or number: "a - b" gives 2, as the dash alone does not count.
int countWords(const QList<uint>& codePoints) {
    int words = 0;
    bool inPiece = false;
    bool pieceCounts = false;
    for (const uint c : codePoints) {
        if (isBlank(c)) {
            if (inPiece && pieceCounts) ++words;
            inPiece = pieceCounts = false;
            continue;
        }
        inPiece = true;
        pieceCounts = pieceCounts || isWordCharacter(c);
    }
    if (inPiece && pieceCounts) ++words;
    return words;
}

// Lines holding anything beyond spaces and tabs.
int countParagraphs(const QList<uint>& codePoints) {
    int paragraphs = 0;
    bool lineCounts = false;
    for (const uint c : codePoints) {
        if (isLineBreak(c)) {
            // Clearing the flag at each break makes "\r\n" end one paragraph, not two.
            if (lineCounts) ++paragraphs;
            lineCounts = false;
        } else if (!QChar::isSpace(c)) {
            lineCounts = true;
        }
    }
    if (lineCounts) ++paragraphs;
    return paragraphs;
}

// Each boundary after the start closes one segment; the finder returns -1 past the last one, which
// ends the loop.
int countSegments(QTextBoundaryFinder::BoundaryType type, const QString& text) {
    if (text.isEmpty()) return 0;
    QTextBoundaryFinder finder(type, text);
    int segments = 0;
    while (finder.toNextBoundary() > 0) ++segments;
    return segments;
}

}  // namespace

TextStats textStats(const QString& text) {
    TextStats stats;
    const QList<uint> codePoints = text.toUcs4();
    stats.words = countWords(codePoints);
    stats.paragraphs = countParagraphs(codePoints);
    stats.sentences = countSegments(QTextBoundaryFinder::Sentence, text);
    if (text.isEmpty()) return stats;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int start = 0;
    for (int end = graphemes.toNextBoundary(); end > 0; end = graphemes.toNextBoundary()) {
        ++stats.characters;
        // The offsets are in UTF-16 units, so the cluster is converted before its first code point
        // is tested; a surrogate pair is then seen whole.
        const char32_t first = QStringView(text).mid(start, end - start).toUcs4().value(0);
        if (!isBlank(first)) ++stats.charactersNoSpaces;
        start = end;
    }
    return stats;
}
