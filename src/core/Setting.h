#pragma once

#include <QByteArray>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "core/SettingKey.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

// How a Boolean setting reads a stored value.
enum class BoolRule {
    // A stored Boolean (or number), else the default.
    Typed,
    // On unless a Boolean false is stored: a stored "no" is on.
    OnUnlessStoredFalse,
};

// A typed setting: its key, type and default in one place. Reads apply the
// default where the key is absent or holds another type; writes store the
// value as given, never the default on their own.
template <class T>
class Setting;

template <>
class Setting<bool> : public SettingKey {
public:
    Setting(const char* key, bool absent, BoolRule rule = BoolRule::Typed)
        : SettingKey(key, QMetaType::Bool, absent), m_absent(absent), m_rule(rule) {}
    bool value() const {
        const UserDefaults& d = Platform::get<UserDefaults>();
        return m_rule == BoolRule::OnUnlessStoredFalse ? d.isOn(key())
                                                       : d.boolValue(key(), m_absent);
    }
    void set(bool on) const { Platform::get<UserDefaults>().setValue(key(), on); }

private:
    const bool m_absent;
    const BoolRule m_rule;
};

template <>
class Setting<QString> : public SettingKey {
public:
    // No default: absence is a state of its own (read it with stored()).
    explicit Setting(const char* key) : SettingKey(key, QMetaType::QString, QVariant()) {}
    Setting(const char* key, const char* absent)
        : SettingKey(key, QMetaType::QString, QString::fromUtf8(absent)) {}
    QString value() const {
        return Platform::get<UserDefaults>().stringValue(key(), absent().toString());
    }
    // The stored text, if a text is stored.
    std::optional<QString> stored() const {
        return Platform::get<UserDefaults>().optionalString(key());
    }
    void set(const QString& text) const { Platform::get<UserDefaults>().setValue(key(), text); }
};

template <>
class Setting<qint64> : public SettingKey {
public:
    Setting(const char* key, qint64 absent) : SettingKey(key, QMetaType::LongLong, absent) {}
    qint64 value() const {
        return Platform::get<UserDefaults>().intValue(key(), absent().toLongLong());
    }
    void set(qint64 number) const { Platform::get<UserDefaults>().setValue(key(), number); }
};

template <>
class Setting<double> : public SettingKey {
public:
    // No default: absence is a state of its own (read it with stored()).
    explicit Setting(const char* key) : SettingKey(key, QMetaType::Double, QVariant()) {}
    Setting(const char* key, double absent) : SettingKey(key, QMetaType::Double, absent) {}
    // The stored number, else the default (0 where absence has no default).
    double value() const {
        return Platform::get<UserDefaults>().doubleValue(key(), absent().toDouble());
    }
    // The stored number, if any value is stored (read as a number).
    std::optional<double> stored() const {
        if (!isStored()) return {};
        return Platform::get<UserDefaults>().doubleValue(key());
    }
    // The stored value when it is a number.
    std::optional<double> storedNumber() const {
        const double number = Platform::get<UserDefaults>().doubleValue(key(), qQNaN());
        if (qIsNaN(number)) return {};
        return number;
    }
    void set(double number) const { Platform::get<UserDefaults>().setValue(key(), number); }
};

template <>
class Setting<QStringList> : public SettingKey {
public:
    explicit Setting(const char* key) : SettingKey(key, QMetaType::QStringList, QStringList()) {}
    QStringList value() const { return Platform::get<UserDefaults>().stringList(key()); }
    void set(const QStringList& list) const { Platform::get<UserDefaults>().setValue(key(), list); }
};

template <>
class Setting<QByteArray> : public SettingKey {
public:
    explicit Setting(const char* key) : SettingKey(key, QMetaType::QByteArray, QVariant()) {}
    QByteArray value() const { return Platform::get<UserDefaults>().data(key()); }
    void set(const QByteArray& bytes) const {
        Platform::get<UserDefaults>().setValue(key(), bytes);
    }
};

template <>
class Setting<QVariantMap> : public SettingKey {
public:
    explicit Setting(const char* key) : SettingKey(key, QMetaType::QVariantMap, QVariant()) {}
    // The stored value as it is, for readers that check its shape themselves.
    QVariant raw() const { return Platform::get<UserDefaults>().value(key()); }
    void set(const QVariantMap& map) const { Platform::get<UserDefaults>().setValue(key(), map); }
};
