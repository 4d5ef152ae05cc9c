#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// The system's spelling dictionaries. Callable from any thread; a check can
// take a moment, so callers keep it off the main thread.
class SpellChecker {
public:
    virtual ~SpellChecker() = default;
    static std::unique_ptr<SpellChecker> createDefault();

    // The languages there are dictionaries for, as "pl_PL", "en_US", in the
    // checker's order.
    virtual QStringList availableLanguages() const = 0;
    // Whether the language accepts the word as spelled.
    virtual bool isCorrect(const QString& word, const QString& language) = 0;
    // Corrections for the word, best first; empty when the checker has none.
    virtual QStringList guesses(const QString& word, const QString& language) = 0;
};
