#include "widgets/NotesWidgetModel.h"

#include <QLocale>

#include "platform/Platform.h"
#include "platform/UserDefaults.h"

namespace {

const QString kTextKey = QStringLiteral("notes.text");

}  // namespace

NotesWidgetModel::NotesWidgetModel(QObject* parent) : QObject(parent) {
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (key == kTextKey) emit textChanged();
            });
}

QString NotesWidgetModel::text() const {
    return tooLong() ? QString() : Platform::get<UserDefaults>().stringValue(kTextKey);
}

void NotesWidgetModel::setText(const QString& text) {
    // Showing the note writes nothing; only an edit does.
    if (tooLong() || text == this->text()) return;
    Platform::get<UserDefaults>().setValue(kTextKey, text);
}

bool NotesWidgetModel::tooLong() const {
    return Platform::get<UserDefaults>().stringValue(kTextKey).size() > kMaxEditableLength;
}

QString NotesWidgetModel::notice() const {
    if (!tooLong()) return {};
    return QString(
               "Notatka jest za długa, by ją tu edytować (ponad %1 znaków). Została "
               "zachowana bez zmian.")
        .arg(QLocale().toString(kMaxEditableLength));
}
