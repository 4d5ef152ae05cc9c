#pragma once

#include <QList>
#include <QString>
#include <optional>

// The language of the user interface that the user chose in the settings
// over the system's, stored as the first code under "AppleLanguages". Only
// the codes of the language menu count: any other stored text is ignored.
namespace InterfaceLanguage {

struct Entry {
    QString code;
    QString name;  // in its own language, never translated
};
// The 22 languages of the menu, in its order.
const QList<Entry>& table();

// The first stored code, whatever it is; none when the key is missing, holds
// no list of texts or an empty one.
std::optional<QString> currentOverride();
// The override when it is a language of the menu.
std::optional<QString> chosenLanguage();

// Stores the code (a language of the menu) and relaunches; nothing when it
// already is the override.
void choose(const QString& code);
// Removes the override and relaunches; nothing when there is none.
void resetToSystem();

// At start-up: the chosen language becomes the application's locale, else
// Polish, the language of the interface's texts, in the system's region.
// Qt's own texts follow it.
void apply();

}  // namespace InterfaceLanguage
