/*
 * Serves one picker for either of two languages, with m_second deciding which one is read and
 * written. choose() emits nothing itself: the assistant or the settings report the change, and the
 * connections made in the constructor turn that into selectionChanged, the one signal all
 * properties share.
 */
#include "settings/TranslationLanguagePickerModel.h"

#include <QCollator>

#include "assistant/AssistantModel.h"
#include "assistant/LanguageDisplayName.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

TranslationLanguagePickerModel::TranslationLanguagePickerModel(QObject* parent) : QObject(parent) {
    connect(&AssistantModel::shared(), &AssistantModel::targetChanged, this,
            &TranslationLanguagePickerModel::selectionChanged);
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (Settings::aiSecondTarget.is(key)) emit selectionChanged();
            });
}

void TranslationLanguagePickerModel::setSecond(bool second) {
    if (second == m_second) return;
    m_second = second;
    emit selectionChanged();
}

void TranslationLanguagePickerModel::setSecondDefault(const QString& code) {
    if (code == m_secondDefault) return;
    m_secondDefault = code;
    emit selectionChanged();
}

QString TranslationLanguagePickerModel::selection() const {
    if (!m_second) return AssistantModel::shared().target();
    // stored() is empty until a second language has been saved, and only then does the default
    // apply: with nothing saved and a default of "de", the selection is "de".
    return Settings::aiSecondTarget.stored().value_or(m_secondDefault);
}

QString TranslationLanguagePickerModel::selectionName() const {
    return languageDisplayName(selection());
}

QStringList TranslationLanguagePickerModel::rowCodes(QStringList codes, const QString& selection) {
    // Keeps the current choice visible even when the offered languages lack it.
    if (!codes.contains(selection)) codes << selection;
    QCollator collator;
    QList<std::pair<QString, QString>> named;
    // Names are looked up once per code, not in every comparison. Codes with equal names keep
    // their incoming order, so an appended selection comes after its equals.
    for (const QString& code : codes) named.append({languageDisplayName(code), code});
    std::stable_sort(named.begin(), named.end(), [&](const auto& a, const auto& b) {
        return collator.compare(a.first, b.first) < 0;
    });
    QStringList sorted;
    for (const auto& [name, code] : named) sorted << code;
    return sorted;
}

QVariantList TranslationLanguagePickerModel::rows() const {
    QVariantList list;
    for (const QString& code : rowCodes(AssistantModel::languages(), selection()))
        list << QVariantMap{{"code", code}, {"name", languageDisplayName(code)}};
    return list;
}

void TranslationLanguagePickerModel::choose(const QString& code) {
    if (m_second)
        Settings::aiSecondTarget.set(code);
    else
        AssistantModel::shared().setTarget(code);
}
