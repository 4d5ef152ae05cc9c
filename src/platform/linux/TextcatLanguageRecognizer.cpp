/*
 * Guesses the dominant language of a text with libexttextcat. The constructor cuts the installed
 * fingerprint list down to the languages told apart here, gives the library the shortened list and
 * keeps the handle it returns. Each text is classified as UTF-8 through that handle, and the first
 * guess of the answer becomes a language code. If the setup fails, the handle stays null and no
 * text gets a language.
 */
#include "platform/linux/TextcatLanguageRecognizer.h"

#include <textcat.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryFile>

std::unique_ptr<LanguageRecognizer> LanguageRecognizer::createDefault() {
    return std::make_unique<TextcatLanguageRecognizer>();
}

TextcatLanguageRecognizer::TextcatLanguageRecognizer() {
    // The folder is joined to the file name without a separator, so it has to end in a slash.
    const QByteArray folder(BRIMLET_TEXTCAT_DATA);
    QFile installed(QString::fromUtf8(folder + "fpdb.conf"));
    QTemporaryFile list;
    // The list is flushed because the library opens it by name and would miss bytes still in Qt's
    // buffer.
    if (!installed.open(QIODevice::ReadOnly) || !list.open() ||
        list.write(knownFingerprints(installed.readAll())) < 0 || !list.flush())
        return;
    // The library reads the list once, here.
    m_handle =
        special_textcat_Init(QFile::encodeName(list.fileName()).constData(), folder.constData());
}

const QStringList& TextcatLanguageRecognizer::languages() {
    static const QStringList codes{"am", "ar", "bg", "bn", "bo", "ca", "cs", "da", "de", "el", "en",
                                   "es", "fa", "fi", "fr", "gu", "he", "hi", "hr", "hu", "hy", "id",
                                   "is", "it", "ja", "ka", "kk", "km", "kn", "ko", "lo", "ml", "mn",
                                   "mr", "ms", "my", "nb", "nl", "pa", "pl", "pt", "ro", "ru", "si",
                                   "sk", "sv", "ta", "th", "tr", "uk", "ur", "vi", "zh"};
    return codes;
}

QByteArray TextcatLanguageRecognizer::knownFingerprints(const QByteArray& list) {
    QByteArray kept;
    for (const QByteArray& line : list.split('\n')) {
        // "en.lm en--utf8": the file, then the language, region and encoding.
        const QList<QByteArray> fields = line.simplified().split(' ');
        // A blank line simplifies to one empty field, so the size check drops it too.
        if (line.startsWith('#') || fields.size() < 2) continue;
        if (languages().contains(QString::fromUtf8(fields[1].split('-').value(0))))
            kept += line + '\n';
    }
    return kept;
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
    // "[zh-CN-utf8][ja--utf8]" has its first "]" at 11, so ten characters are taken and split into
    // "zh", "CN" and "utf8".
    const QStringList parts = guess.mid(1, guess.indexOf(']') - 1).split('-');
    const QString language = parts.value(0);
    if (language.isEmpty()) return std::nullopt;
    // For Chinese the region picks the script: TW gives "zh-Hant", another region or none gives
    // "zh-Hans".
    if (language == "zh") return parts.value(1) == "TW" ? "zh-Hant" : "zh-Hans";
    return language;
}
