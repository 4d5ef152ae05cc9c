/*
 * Checks a text against the rule for its setting and stores it if it passes. One table ties each
 * editable setting to its check and its refusal message. refusal() looks the key up there, and
 * submit() stores only after refusal() has returned an empty text.
 */
#include "assistant/ServerSettingField.h"

#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

#include "core/Settings.h"
#include "platform/LocalAddress.h"

namespace {

bool isLocalAddress(const QString& text) {
    // Strict parsing rejects a malformed address, where Qt's tolerant mode would try to repair it.
    return LocalAddress::isLoopback(QUrl(text, QUrl::StrictMode));
}

bool isModelName(const QString& text) {
    return !text.isEmpty() && !text.contains(QRegularExpression("\\s"));
}

// Takes "pl en zh-Hans" but not "PL" or "english". The test for an empty list is needed because
// all_of is true for no codes at all.
bool isLanguageList(const QString& text) {
    static const QRegularExpression code("^[a-z]{2,3}(-[A-Za-z0-9]{2,8})*$");
    const QStringList codes = text.split(' ', Qt::SkipEmptyParts);
    return !codes.isEmpty() && std::all_of(codes.begin(), codes.end(), [](const QString& c) {
        return code.match(c).hasMatch();
    });
}

struct Field {
    const Setting<QString>& setting;
    bool (*accepts)(const QString&);
    const char* refusal;  // %1: the default, as an example
};

// Null for a key outside the table; otherwise the pointer stays valid, as the table is static.
const Field* field(const QString& key) {
    static const Field fields[] = {
        {Settings::modelAddress, isLocalAddress,
         "Podaj adres http serwera na tym komputerze, np. %1."},
        {Settings::modelName, isModelName, "Podaj nazwę modelu bez spacji, np. %1."},
        {Settings::modelLanguages, isLanguageList,
         "Podaj kody języków oddzielone spacjami, np. %1."},
        {Settings::translatorAddress, isLocalAddress,
         "Podaj adres http serwera na tym komputerze, np. %1."},
    };
    for (const Field& f : fields)
        if (f.setting.is(key)) return &f;
    return nullptr;
}

}  // namespace

ServerSettingField::ServerSettingField(QObject* parent) : QObject(parent) {}

void ServerSettingField::setKey(const QString& key) {
    if (key == m_key) return;
    m_key = key;
    // The error belonged to a text for the previous key.
    setError({});
    emit keyChanged();
}

QString ServerSettingField::refusal(const QString& key, const QString& text) {
    const Field* f = field(key);
    if (!f) return "Tego ustawienia nie można tu zmienić.";
    if (f->accepts(text.trimmed())) return {};
    return QString::fromUtf8(f->refusal).arg(f->setting.absent().toString());
}

bool ServerSettingField::submit(const QString& text) {
    setError(refusal(m_key, text));
    if (!m_error.isEmpty()) return false;
    // The lookup cannot give null here: refusal() answers an unknown key with a message, and that
    // has already returned false.
    const Setting<QString>& setting = field(m_key)->setting;
    // Leaving the field unchanged stores nothing, so an absent key keeps
    // following its default.
    if (text.trimmed() != setting.value()) setting.set(text.trimmed());
    return true;
}

void ServerSettingField::setError(const QString& error) {
    if (error == m_error) return;
    m_error = error;
    emit errorChanged();
}
