#pragma once

#include "platform/LanguageRecognizer.h"

// N-gram fingerprints of libexttextcat. Its best guess counts as the dominant
// language; a text too short or too unlike every fingerprint gives none.
class TextcatLanguageRecognizer : public LanguageRecognizer {
public:
    // With the fingerprints the library installed.
    TextcatLanguageRecognizer();
    ~TextcatLanguageRecognizer() override;
    std::optional<QString> dominantLanguage(const QString& text) const override;

    // "[zh-CN-utf8][ja--utf8]" → "zh-Hans": the first guess as a language code.
    static std::optional<QString> codeOfGuess(const QString& guess);

private:
    void* m_handle = nullptr;
};
