#include "core/FirstCharacters.h"

#include <QTextBoundaryFinder>

// With "e", a combining accent and "x", a count of 1 ends at boundary 2 and keeps the accent. A
// count of 0 gives an empty text.
QString firstCharacters(const QString& text, int count) {
    if (text.size() <= count) return text;  // never more characters than code units
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int passed = 0; passed < count; ++passed) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0) break;
        end = next;
    }
    return text.left(end);
}
