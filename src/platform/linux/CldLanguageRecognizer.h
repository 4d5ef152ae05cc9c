#pragma once

#include "platform/LanguageRecognizer.h"

// The Compact Language Detector: quadgram and word statistics that tell the
// language of a text down to a short phrase. A guess the detector itself
// does not call reliable counts as none.
class CldLanguageRecognizer : public LanguageRecognizer {
public:
    std::optional<QString> dominantLanguage(const QString& text) const override;

    // The detector's code as a language code: "zh" → "zh-Hans"; "un" (unknown)
    // and anything empty are none.
    static std::optional<QString> languageCode(const QString& detectorCode);
};
