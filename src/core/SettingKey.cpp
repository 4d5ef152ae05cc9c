/*
 * Keeps a list of the living setting keys and passes their queries, removals and change notices to
 * UserDefaults.
 */
#include "core/SettingKey.h"

#include <QObject>

#include "platform/Platform.h"
#include "platform/UserDefaults.h"

namespace {

// Built on first use, so keys at namespace scope in other files can register in whatever order
// they are initialised, and destroyed after them.
QList<const SettingKey*>& registry() {
    static QList<const SettingKey*> keys;
    return keys;
}

}  // namespace

SettingKey::SettingKey(const char* key, QMetaType::Type type, QVariant absent)
    : m_key(QString::fromLatin1(key)), m_type(type), m_absent(std::move(absent)) {
    registry().append(this);
}

SettingKey::~SettingKey() {
    registry().removeOne(this);
}

bool SettingKey::isStored() const {
    return Platform::get<UserDefaults>().hasStoredValue(m_key);
}

void SettingKey::remove() const {
    Platform::get<UserDefaults>().remove(m_key);
}

void SettingKey::onChange(const QObject* context, std::function<void()> then) const {
    onChange({this}, context, std::move(then));
}

void SettingKey::onChange(const QList<const SettingKey*>& keys, const QObject* context,
                          std::function<void()> then) {
    // The lambda holds bare pointers, so the keys must outlive the connection, which ends with
    // `context`. It returns at the first match: a key listed twice still calls `then` once per
    // change.
    QObject::connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, context,
                     [keys, then = std::move(then)](const QString& changed) {
                         for (const SettingKey* key : keys)
                             if (key->is(changed)) return then();
                     });
}

const QList<const SettingKey*>& SettingKey::all() {
    return registry();
}
