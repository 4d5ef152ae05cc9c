#pragma once

#include "platform/LanguageRecognizer.h"

// Answers `language` for every text and keeps the last text it was given.
class FakeLanguageRecognizer : public LanguageRecognizer {
public:
    std::optional<QString> dominantLanguage(const QString& text) const override {
        lastText = text;
        return language;
    }
    std::optional<QString> language;
    mutable QString lastText;
};
