/*
 * Reads word counts out of a status text by trying a fixed list of patterns in order. Each pattern
 * says which of its groups holds the document's count and which the selection's, and matchNumber
 * turns the captured text into a number.
 */
#include "companions/writers/WordCounts.h"

#include <QList>
#include <QRegularExpression>

namespace {

// What a count of words is called in the languages office applications speak.
const QString kWords = "(?:words?|słów|słowa|słowo|wörter|wort|mots|palabras|parole|ord)";

struct Pattern {
    QRegularExpression expression;
    int documentGroup;  // 0: the pattern gives no such count
    int selectionGroup;
};

const QList<Pattern>& patterns() {
    // With Unicode properties \s also takes the no-break spaces that group digits, and \d the
    // digits of other scripts, which matchNumber then turns down.
    const auto options =
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;
    // Order matters, since the first match decides. The third pattern is tied to the start of the
    // text, so a count further in is not taken for the document's.
    static const QList<Pattern> list = {
        // "12 of 345 words"
        {QRegularExpression(
             R"(([\d\s,.]+)\s*(?:of|z|von|de|di|av)\s*([\d\s,.]+)\s*)" + kWords + R"(\b)", options),
         2, 1},
        // "Selected: 2 words, 10 characters"
        {QRegularExpression(R"((?:selected|zaznaczono|ausgewählt)\s*:?\s*([\d\s,.]+)\s*)" + kWords,
                            options),
         0, 1},
        // "28 words, 177 characters"
        {QRegularExpression(R"(^\s*([\d\s,.]+)\s*)" + kWords + R"(\b)", options), 1, 0},
        // "Words: 56"
        {QRegularExpression(kWords + R"(\s*:\s*([\d\s,.]+))", options), 1, 0},
    };
    return list;
}

}  // namespace

std::optional<WordCounts> parseWordCounts(const QString& text) {
    for (const Pattern& pattern : patterns()) {
        if (!pattern.expression.isValid()) continue;
        const QRegularExpressionMatch match = pattern.expression.match(text);
        if (!match.hasMatch()) continue;
        WordCounts counts;
        // Group 0 would be the whole match in Qt, so it must not reach matchNumber.
        if (pattern.documentGroup) counts.document = matchNumber(match, pattern.documentGroup);
        if (pattern.selectionGroup) counts.selection = matchNumber(match, pattern.selectionGroup);
        return counts;
    }
    return std::nullopt;
}

std::optional<qint64> matchNumber(const QRegularExpressionMatch& match, int group) {
    if (match.capturedStart(group) < 0) return std::nullopt;
    QString digits;
    bool foreign = false;  // digits of another script, fractions, numerals
    for (const uint c : match.capturedView(group).toUcs4()) {
        if (!QChar::isNumber(c)) continue;
        if (c >= '0' && c <= '9')
            digits.append(QChar(char16_t(c)));
        else
            foreign = true;
    }
    // One foreign digit rejects the whole number; dropping it would leave a shorter, wrong one.
    if (foreign || digits.isEmpty()) return std::nullopt;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    // More digits than qint64 can hold make the conversion fail, which gives none.
    return ok ? std::optional(value) : std::nullopt;
}
