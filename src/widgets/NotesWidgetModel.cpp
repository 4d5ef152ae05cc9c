#include "widgets/NotesWidgetModel.h"

#include <QLocale>

#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

NotesWidgetModel::NotesWidgetModel(QObject* parent) : QObject(parent) {
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (Settings::notesText.is(key)) emit textChanged();
            });
}

QString NotesWidgetModel::text() const {
    return tooLong() ? QString() : Settings::notesText.value();
}

void NotesWidgetModel::setText(const QString& text) {
    // Showing the note writes nothing; only an edit does.
    if (tooLong() || text == this->text()) return;
    UserDefaults& defaults = Platform::get<UserDefaults>();
    if (text.size() > kMaxEditableLength)
        m_refused = QString(
                        "Tej zmiany nie wprowadzono: notatka może mieć najwyżej %1 znaków. "
                        "Poprzednia treść została bez zmian.")
                        .arg(QLocale().toString(kMaxEditableLength));
    else if (!defaults.fits(Settings::notesText.key(), text))
        m_refused = QString(
                        "Tej zmiany nie wprowadzono: notatka nie zmieściłaby się w pliku "
                        "ustawień (najwyżej %1 MB razem z pozostałymi ustawieniami). Poprzednia "
                        "treść została bez zmian.")
                        .arg(UserDefaults::kMaxFileBytes / (1024 * 1024));
    else
        m_refused.clear();
    if (!m_refused.isEmpty()) {
        emit textChanged();
        return;
    }
    Settings::notesText.set(text);
}

bool NotesWidgetModel::tooLong() const {
    return Settings::notesText.value().size() > kMaxEditableLength;
}

QString NotesWidgetModel::notice() const {
    if (!m_refused.isEmpty()) return m_refused;
    if (!tooLong() && Platform::get<UserDefaults>().isReadLeniently(Settings::notesText.key()))
        return QString(
            "Części notatki nie dało się odczytać (\uFFFD). Przed zmianą plik ustawień "
            "zostanie zachowany obok.");
    if (!tooLong()) return {};
    return QString(
               "Notatka jest za długa, by ją tu edytować (ponad %1 znaków). Została "
               "zachowana bez zmian.")
        .arg(QLocale().toString(kMaxEditableLength));
}
