#include "platform/linux/TextcatLanguageRecognizer.h"

#include <textcat.h>

#include <QStringList>

std::unique_ptr<LanguageRecognizer> LanguageRecognizer::createDefault() {
    return std::make_unique<TextcatLanguageRecognizer>();
}

TextcatLanguageRecognizer::TextcatLanguageRecognizer() {
    const QByteArray folder(BRIMLET_TEXTCAT_DATA);
    m_handle = special_textcat_Init((folder + "fpdb.conf").constData(), folder.constData());
}

TextcatLanguageRecognizer::~TextcatLanguageRecognizer() {
    if (m_handle) textcat_Done(m_handle);
}

std::optional<QString> TextcatLanguageRecognizer::dominantLanguage(const QString& text) const {
    if (!m_handle) return std::nullopt;
    const QByteArray utf8 = text.toUtf8();
    const char* guess = textcat_Classify(m_handle, utf8.constData(), size_t(utf8.size()));
    return guess ? codeOfGuess(QString::fromUtf8(guess)) : std::nullopt;
}

std::optional<QString> TextcatLanguageRecognizer::codeOfGuess(const QString& guess) {
    // Each guess is "[language-country-encoding]"; "SHORT" and "UNKNOWN" are none.
    if (!guess.startsWith('[')) return std::nullopt;
    const QStringList parts = guess.mid(1, guess.indexOf(']') - 1).split('-');
    const QString language = parts.value(0);
    if (language.isEmpty()) return std::nullopt;
    if (language == "zh") return parts.value(1) == "TW" ? "zh-Hant" : "zh-Hans";
    return language;
}
