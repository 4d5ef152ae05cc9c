#include "core/SettingKey.h"

#include "platform/Platform.h"
#include "platform/UserDefaults.h"

namespace {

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

const QList<const SettingKey*>& SettingKey::all() {
    return registry();
}
