#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <functional>

class QObject;

// One key of the settings with the type it is stored as and the value that
// holds while it is absent (an invalid value where absence is a state of its
// own). Every key made is listed in all(), so that start-up can register the
// defaults and the tests can check them.
class SettingKey {
public:
    SettingKey(const char* key, QMetaType::Type type, QVariant absent);
    ~SettingKey();
    SettingKey(const SettingKey&) = delete;
    SettingKey& operator=(const SettingKey&) = delete;

    const QString& key() const { return m_key; }
    QMetaType::Type type() const { return m_type; }
    const QVariant& absent() const { return m_absent; }

    // A value is stored, of whatever type.
    bool isStored() const;
    void remove() const;
    // `changed` names this key (for UserDefaults::changed).
    bool is(const QString& changed) const { return changed == m_key; }
    // Calls `then` whenever the stored value changes, whoever changed it:
    // this program or another that wrote the settings file. For what is
    // kept from a reading of the setting, as long as `context` lives.
    void onChange(const QObject* context, std::function<void()> then) const;
    static void onChange(const QList<const SettingKey*>& keys, const QObject* context,
                         std::function<void()> then);

    static const QList<const SettingKey*>& all();

private:
    const QString m_key;
    const QMetaType::Type m_type;
    const QVariant m_absent;
};
