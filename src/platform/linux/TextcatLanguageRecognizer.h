#pragma once

#include "platform/LanguageRecognizer.h"

// N-gram fingerprints of libexttextcat, of the languages in `languages()`.
// Its best guess counts as the dominant language; a text too short or too
// unlike every fingerprint gives none.
class TextcatLanguageRecognizer : public LanguageRecognizer {
public:
    // With the fingerprints the library installed.
    TextcatLanguageRecognizer();
    ~TextcatLanguageRecognizer() override;
    std::optional<QString> dominantLanguage(const QString& text) const override;

    // "[zh-CN-utf8][ja--utf8]" → "zh-Hans": the first guess as a language code.
    static std::optional<QString> codeOfGuess(const QString& guess);
    // The languages told apart. The library also ships dialects and rare
    // languages, and with them plain English prose reads as Scots.
    static const QStringList& languages();
    // The lines of a fingerprint list that name one of `languages()`.
    static QByteArray knownFingerprints(const QByteArray& list);

private:
    void* m_handle = nullptr;
};
