/*
 * Checks words and suggests replacements with Hunspell dictionaries found in the given folders.
 * The constructor only records where the dictionaries are; dictionary() loads one when its
 * language is first asked for and keeps it. Both isCorrect() and guesses() hold the mutex from
 * that lookup until Hunspell has answered, since they share the loaded dictionaries. Words are
 * encoded for the dictionary on the way in, and guesses decoded on the way out.
 */
#include "platform/linux/spelling/HunspellSpellChecker.h"

#include <iconv.h>

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <hunspell/hunspell.hxx>

namespace {

// Hunspell dictionaries may be in a legacy 8-bit encoding (the Polish one
// is ISO-8859-2): words go in and out through iconv.
std::optional<std::string> convert(const std::string& text, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) return std::nullopt;
    std::string in = text;
    // Four bytes for each input byte leave room for growth into UTF-8. The Polish "żółw" is 7
    // bytes in UTF-8, so it gets 36; ISO-8859-2 fills 4, outLeft ends at 32 and the result is cut
    // to 4.
    std::string out(text.size() * 4 + 8, '\0');
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // Covers malformed input and characters that the target encoding lacks.
    if (done == size_t(-1)) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace

struct HunspellSpellChecker::Dictionary {
    Dictionary(const QString& path)
        : hunspell(QFile::encodeName(path + ".aff").constData(),
                   QFile::encodeName(path + ".dic").constData()),
          encoding(hunspell.get_dict_encoding()) {}

    std::optional<std::string> encode(const QString& word) const {
        return convert(word.toStdString(), encoding.c_str(), "UTF-8");
    }
    QString decode(const std::string& word) const {
        return QString::fromStdString(convert(word, "UTF-8", encoding.c_str()).value_or(""));
    }

    // Must stay declared before encoding, which is initialised from it.
    Hunspell hunspell;
    std::string encoding;
};

HunspellSpellChecker::HunspellSpellChecker(QStringList folders) {
    for (const QString& folder : folders) {
        const QDir dir(folder);
        const QStringList affixes = dir.entryList({"*.aff"}, QDir::Files, QDir::Name);
        for (const QString& affix : affixes) {
            const QString language = QFileInfo(affix).completeBaseName();
            const QString path = dir.filePath(language);
            // The first folder that has a language wins, so the order of folders is their
            // priority. An affix file without its word list is ignored.
            if (m_paths.contains(language) || !QFileInfo::exists(path + ".dic")) continue;
            m_paths.insert(language, path);
            m_languages.append(language);
        }
    }
}

HunspellSpellChecker::~HunspellSpellChecker() = default;

QStringList HunspellSpellChecker::availableLanguages() const {
    return m_languages;
}

// Call with m_mutex held, as it may add to m_loaded. The pointer stays owned by that map.
HunspellSpellChecker::Dictionary* HunspellSpellChecker::dictionary(const QString& language) {
    if (!m_paths.contains(language)) return nullptr;
    auto& loaded = m_loaded[language];
    if (!loaded) loaded = std::make_shared<Dictionary>(m_paths.value(language));
    return loaded.get();
}

bool HunspellSpellChecker::isCorrect(const QString& word, const QString& language) {
    QMutexLocker lock(&m_mutex);
    Dictionary* dict = dictionary(language);
    // An unknown language gives the same answer as a misspelt word.
    if (!dict) return false;
    const auto encoded = dict->encode(word);
    // A word the dictionary's alphabet cannot spell is not one of its words.
    return encoded && dict->hunspell.spell(*encoded);
}

QStringList HunspellSpellChecker::guesses(const QString& word, const QString& language) {
    QMutexLocker lock(&m_mutex);
    Dictionary* dict = dictionary(language);
    if (!dict) return {};
    const auto encoded = dict->encode(word);
    if (!encoded) return {};
    QStringList out;
    for (const std::string& guess : dict->hunspell.suggest(*encoded))
        if (const QString text = dict->decode(guess); !text.isEmpty()) out.append(text);
    return out;
}
