/*
 * Picks the checker's languages that suit the user, asks each about the word, and interleaves
 * their guesses by rank. The order of the languages matters throughout: it decides whose guess
 * comes first among those of equal rank.
 */
#include "companions/writers/SpellingGuesses.h"

#include "platform/SpellChecker.h"

namespace {

constexpr int kRanks = 5;

// With "pl-PL" and "de-DE" preferred and "pl_PL", "en_US" and "en_GB" available, the candidates
// are pl, de, en, pl. The result is "pl_PL", "en_US": de has no match, en takes the first listed,
// and the second pl is a repeat.
QStringList checkerLanguages(const QStringList& preferred, const QStringList& available) {
    QStringList candidates;
    for (const QString& language : preferred) candidates.append(language.left(2));
    candidates << "en"
               << "pl";
    QStringList languages;
    for (const QString& candidate : candidates) {
        QString match;
        // An exact name wins over a regional one, even one listed earlier.
        if (available.contains(candidate)) {
            match = candidate;
        } else {
            // The separator is part of the test so that a short code does not match a longer one:
            // "fi" must not take "fil".
            for (const QString& language : available)
                if (language.startsWith(candidate + u'_') ||
                    language.startsWith(candidate + u'-')) {
                    match = language;
                    break;
                }
        }
        if (!match.isEmpty() && !languages.contains(match)) languages.append(match);
    }
    return languages;
}

}  // namespace

QStringList spellingGuesses(const QString& word, const QStringList& preferred,
                            SpellChecker& checker) {
    QList<QStringList> lists;
    for (const QString& language : checkerLanguages(preferred, checker.availableLanguages())) {
        // One language accepting the word is enough to drop guesses already gathered from the
        // others.
        if (checker.isCorrect(word, language)) return {};
        lists.append(checker.guesses(word, language));
    }
    QStringList merged;
    // Lists (a, b) and (c, a) give a, c, b: first guesses first, then the second ones, where a is
    // already present. A list shorter than the rank is passed over.
    for (int rank = 0; rank < kRanks; ++rank)
        for (const QStringList& list : lists)
            if (rank < list.size() && !merged.contains(list.at(rank))) merged.append(list.at(rank));
    return merged;
}
