/*
 * Binds a view to one registered setting found by its key text. setKey looks the setting up and
 * watches the store; reads and writes then go through the typed setting that matches the key's
 * type. A value that comes out invalid is replaced by the fallback, and a change in the store
 * under the bound key is announced as valueChanged.
 */
#include "settings/SettingBinding.h"

#include "core/Setting.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "settings/SettingsLog.h"

namespace {

const SettingKey* findSetting(const QString& key) {
    for (const SettingKey* setting : SettingKey::all())
        if (setting->key() == key) return setting;
    return nullptr;
}

// Each registered key is the typed setting of its type: its own reader
// applies the default and, for switches, the rule of what turns them off.
QVariant read(const SettingKey& key) {
    switch (key.type()) {
        case QMetaType::Bool:
            return static_cast<const Setting<bool>&>(key).value();
        case QMetaType::QString: {
            const auto& text = static_cast<const Setting<QString>&>(key);
            // A text with a registered default is always valid. Without one, an absent text gives
            // an invalid QVariant, which lets value() use the fallback; a stored empty text is
            // still valid and wins over it.
            if (key.absent().isValid()) return text.value();
            const std::optional<QString> stored = text.stored();
            return stored ? QVariant(*stored) : QVariant();
        }
        case QMetaType::LongLong:
            return static_cast<const Setting<qint64>&>(key).value();
        default:
            // Stores and lists are not edited by a view.
            return {};
    }
}

// The casts rely on type() naming the real type of the setting. The value is converted to that
// type first, and a type not listed is left unwritten.
void write(const SettingKey& key, const QVariant& value) {
    switch (key.type()) {
        case QMetaType::Bool:
            static_cast<const Setting<bool>&>(key).set(value.toBool());
            break;
        case QMetaType::QString:
            static_cast<const Setting<QString>&>(key).set(value.toString());
            break;
        case QMetaType::LongLong:
            static_cast<const Setting<qint64>&>(key).set(value.toLongLong());
            break;
        default:
            break;
    }
}

}  // namespace

SettingBinding::SettingBinding(QObject* parent) : QObject(parent) {}

void SettingBinding::setKey(const QString& key) {
    if (key == m_key) return;
    m_key = key;
    m_setting = findSetting(key);
    if (!m_setting) qCWarning(lcSettings, "no setting is registered under \"%s\"", qPrintable(key));
    // The previous watch has to go first, or each change of key would add another connection and
    // valueChanged would be emitted several times per change.
    disconnect(m_watch);
    m_watch = connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
                      [this](const QString& changed) {
                          if (changed == m_key) emit valueChanged();
                      });
    emit keyChanged();
    emit valueChanged();
}

QVariant SettingBinding::value() const {
    const QVariant value = m_setting ? read(*m_setting) : QVariant();
    return value.isValid() ? value : m_fallback;
}

// Equality alone isn't enough to skip the write: while the key is absent, choosing the value that
// equals its default still stores it, so that isStored() becomes true.
void SettingBinding::setValue(const QVariant& value) {
    if (!m_setting) return;
    // A switch flipped back and forth ends where it began: nothing to store.
    if (isStored() && read(*m_setting) == value) return;
    write(*m_setting, value);
}

void SettingBinding::setFallback(const QVariant& fallback) {
    if (fallback == m_fallback) return;
    m_fallback = fallback;
    // Emitted even while a stored value hides the fallback, since the fallback property shares
    // this signal.
    emit valueChanged();
}

bool SettingBinding::isStored() const {
    return m_setting && m_setting->isStored();
}
