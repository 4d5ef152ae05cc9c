#include "settings/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "core/AppLifecycle.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

namespace InterfaceLanguage {

namespace {

bool inTable(const QString& code) {
    return std::any_of(table().begin(), table().end(),
                       [&](const Entry& entry) { return entry.code == code; });
}

// The new instance reads the settings file: it is written before the relaunch.
void storeAndRelaunch() {
    Platform::get<UserDefaults>().flush();
    relaunchApplication();
}

// Qt's own texts (the buttons and labels of its dialogs) in the locale's
// language, from the translations Qt installs; English where it has none.
void translateQt() {
    static QTranslator* installed = nullptr;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(), "qt", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return;
    }
    installed = translator;
}

}  // namespace

const QList<Entry>& table() {
    static const QList<Entry> entries{
        {"pl", "Polski"},
        {"en", "English"},
        {"de", "Deutsch"},
        {"fr", "Français"},
        {"es", "Español"},
        {"it", "Italiano"},
        {"pt-BR", "Português (Brasil)"},
        {"nl", "Nederlands"},
        {"sv", "Svenska"},
        {"da", "Dansk"},
        {"nb", "Norsk"},
        {"fi", "Suomi"},
        {"cs", "Čeština"},
        {"sk", "Slovenčina"},
        {"hu", "Magyar"},
        {"ro", "Română"},
        {"uk", "Українська"},
        {"tr", "Türkçe"},
        {"ja", "日本語"},
        {"ko", "한국어"},
        {"zh-Hans", "简体中文"},
        {"zh-Hant", "繁體中文"},
    };
    return entries;
}

std::optional<QString> currentOverride() {
    const QStringList languages = Settings::interfaceLanguages.value();
    if (languages.isEmpty()) return std::nullopt;
    return languages.first();
}

std::optional<QString> chosenLanguage() {
    const auto code = currentOverride();
    if (code && inTable(*code)) return code;
    return std::nullopt;
}

void choose(const QString& code) {
    if (!inTable(code) || currentOverride() == code) return;
    Settings::interfaceLanguages.set({code});
    storeAndRelaunch();
}

void resetToSystem() {
    if (!currentOverride()) return;
    Settings::interfaceLanguages.remove();
    storeAndRelaunch();
}

void apply() {
    if (const auto code = chosenLanguage())
        QLocale::setDefault(QLocale(*code));
    else
        // The interface speaks Polish, the one language its texts are written
        // in, so what follows the locale (units, names of languages, dates)
        // speaks Polish too, in the system's region, instead of mixing
        // languages.
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::system().territory()));
    translateQt();
}

}  // namespace InterfaceLanguage
