/*
 * Trims, measures and checks text taken from pages. siteName trims and decodes first and counts
 * last, so the limit applies to the name as it will be returned.
 */
#include "companions/browser/sites/SiteText.h"

#include <QTextBoundaryFinder>
#include <optional>

namespace SiteText {

namespace {

constexpr int kMaxNameCharacters = 22;

// A line break is no space here, so trimming stops at one: " \n a" becomes "\n a".
bool isSpaceNotBreak(QChar c) {
    switch (c.unicode()) {
        case '\n':
        case '\v':
        case '\f':
        case '\r':
        case 0x85:
        case 0x2028:
        case 0x2029:
            return false;
        default:
            return c.isSpace();
    }
}

}  // namespace

QString trimSpaces(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isSpaceNotBreak(text.at(start))) ++start;
    while (end > start && isSpaceNotBreak(text.at(end - 1))) --end;
    return text.mid(start, end - start);
}

int characterCount(const QString& text) {
    if (text.isEmpty()) return 0;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    // The finder starts at 0 and returns -1 past the end, so each positive position closes one
    // cluster; "e" with a combining accent counts as 1.
    int count = 0;
    while (graphemes.toNextBoundary() > 0) ++count;
    return count;
}

std::optional<QString> siteName(const QString& text) {
    QString name = text.trimmed();
    if (name.isEmpty()) return std::nullopt;
    name.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    if (characterCount(name) > kMaxNameCharacters) return std::nullopt;
    return name;
}

}  // namespace SiteText
