#pragma once

#include <QHash>
#include <QMutex>
#include <memory>

#include "platform/SpellChecker.h"

class Hunspell;

// Hunspell over the dictionaries installed in the system's dictionary
// folders (a "<language>.aff" beside a "<language>.dic"), each loaded on
// first use.
class HunspellSpellChecker : public SpellChecker {
public:
    // Folders searched in order; the first holding a language wins.
    explicit HunspellSpellChecker(QStringList folders);
    ~HunspellSpellChecker() override;

    QStringList availableLanguages() const override;
    bool isCorrect(const QString& word, const QString& language) override;
    QStringList guesses(const QString& word, const QString& language) override;

private:
    struct Dictionary;
    Dictionary* dictionary(const QString& language);

    QStringList m_languages;
    QHash<QString, QString> m_paths;  // language -> path without extension
    QMutex m_mutex;
    QHash<QString, std::shared_ptr<Dictionary>> m_loaded;
};
