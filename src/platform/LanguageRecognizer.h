#pragma once

#include <QString>
#include <memory>
#include <optional>

// Tells which language a text is written in.
class LanguageRecognizer {
public:
    virtual ~LanguageRecognizer() = default;
    static std::unique_ptr<LanguageRecognizer> createDefault();

    // The dominant language as a code such as "pl", "en" or "zh-Hans"; none
    // when the text does not tell.
    virtual std::optional<QString> dominantLanguage(const QString& text) const = 0;
};
