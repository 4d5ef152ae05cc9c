/*
 * Guesses the language of a text with CLD2 and gives its code, or nothing when the text is empty
 * or the guess is unreliable.
 */
#include "platform/linux/CldLanguageRecognizer.h"

// The detector's header uses FILE without including its declaration.
#include <cld2/public/compact_lang_det.h>

#include <cstdio>

std::unique_ptr<LanguageRecognizer> LanguageRecognizer::createDefault() {
    return std::make_unique<CldLanguageRecognizer>();
}

std::optional<QString> CldLanguageRecognizer::dominantLanguage(const QString& text) const {
    const QByteArray utf8 = text.toUtf8();
    if (utf8.isEmpty()) return std::nullopt;
    bool reliable = false;
    // The length counts UTF-8 bytes, not characters; `true` marks the input as plain text, so it
    // is not parsed as HTML.
    const CLD2::Language language =
        CLD2::DetectLanguage(utf8.constData(), int(utf8.size()), true, &reliable);
    if (!reliable) return std::nullopt;
    return languageCode(QString::fromLatin1(CLD2::LanguageCode(language)));
}

std::optional<QString> CldLanguageRecognizer::languageCode(const QString& detectorCode) {
    if (detectorCode.isEmpty() || detectorCode == "un") return std::nullopt;
    // CLD2 has a separate code for Traditional Chinese, so its plain "zh" means Simplified.
    if (detectorCode == "zh") return QStringLiteral("zh-Hans");
    return detectorCode;
}
