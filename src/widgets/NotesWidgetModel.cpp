/*
 * Passes the stored note to the editor and checks edits before they reach the settings. The
 * settings hold the only copy of the text; the model itself keeps just the reason for the last
 * refusal. Edits go through setText and pastes are checked beforehand by takesPaste, and both
 * report a refusal through refuse. A change of the stored note, like a refusal, emits textChanged,
 * on which all three properties are read again.
 */
#include "widgets/NotesWidgetModel.h"

#include <QDeadlineTimer>
#include <QLocale>
#include <QMimeData>
#include <algorithm>

#include "core/Settings.h"
#include "platform/Pasteboard.h"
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

namespace {

// How long the copying program is waited for when a paste is looked at.
constexpr int kPasteWaitMs = 1000;

QString tooLongEdit() {
    return QString(
               "Tej zmiany nie wprowadzono: notatka może mieć najwyżej %1 znaków. Poprzednia "
               "treść została bez zmian.")
        .arg(QLocale().toString(NotesWidgetModel::kMaxEditableLength));
}

}  // namespace

// An unchanged text returns before m_refused is cleared, so an editor that writes back the
// restored note does not wipe the notice explaining the refusal.
void NotesWidgetModel::setText(const QString& text) {
    // Showing the note writes nothing; only an edit does.
    if (tooLong() || text == this->text()) return;
    if (text.size() > kMaxEditableLength) {
        refuse(tooLongEdit());
        return;
    }
    if (!Platform::get<UserDefaults>().fits(Settings::notesText.key(), text)) {
        refuse(QString("Tej zmiany nie wprowadzono: notatka nie zmieściłaby się w pliku "
                       "ustawień (najwyżej %1 MB razem z pozostałymi ustawieniami). Poprzednia "
                       "treść została bez zmian.")
                   .arg(UserDefaults::kMaxFileBytes / (1024 * 1024)));
        return;
    }
    // Cleared before the write, so that a notice read again on the resulting textChanged no longer
    // shows an old refusal.
    m_refused.clear();
    Settings::notesText.set(text);
}

bool NotesWidgetModel::takesPaste(int replaced) {
    // With 99,990 characters and nothing replaced, room is 10 and maxBytes 33: enough to read 11
    // characters of any kind and see that they are too many.
    const qsizetype room = kMaxEditableLength - (text().size() - replaced);
    // A character takes at most three bytes: more than that many bytes hold
    // more characters than there is room for, and are not read.
    const qsizetype maxBytes = 3 * (std::max<qsizetype>(room, 0) + 1);
    const auto contents =
        Platform::get<Pasteboard>().snapshot(QDeadlineTimer(kPasteWaitMs), maxBytes);
    // Without readable text there is nothing to measure, so the paste may go on; setText still
    // checks the length of the result.
    if (!contents || !contents->hasText()) return true;
    const QString pasted = contents->text();
    if (pasted.size() <= room && pasted.toUtf8().size() <= maxBytes) return true;
    refuse(tooLongEdit());
    return false;
}

void NotesWidgetModel::refuse(const QString& why) {
    m_refused = why;
    // The editor shows the note again.
    emit textChanged();
}

// A note of exactly kMaxEditableLength is still editable. The length counts UTF-16 units, so an
// emoji outside the basic plane takes two.
bool NotesWidgetModel::tooLong() const {
    return Settings::notesText.value().size() > kMaxEditableLength;
}

// One notice at a time: a refusal comes first and stays until an edit is accepted, then unreadable
// bytes, then the length.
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
