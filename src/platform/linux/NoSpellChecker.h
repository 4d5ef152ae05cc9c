#pragma once

#include "platform/SpellChecker.h"

// Where the spelling module is missing: no dictionary, so no word is marked
// wrong and none has corrections.
class NoSpellChecker : public SpellChecker {
public:
    QStringList availableLanguages() const override { return {}; }
    bool isCorrect(const QString&, const QString&) override { return true; }
    QStringList guesses(const QString&, const QString&) override { return {}; }
};
