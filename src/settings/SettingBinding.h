#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariant>

class SettingKey;

// One stored setting for a view, two ways: `value` reads the key as its typed
// accessor does (the registered default while absent) and follows every
// change; writing `value` stores it at once. Reading never stores anything.
// Only keys registered in core/Settings.h bind; another name binds nothing
// and says so in the log.
class SettingBinding : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    // The value while absent, for keys without a default of their own.
    Q_PROPERTY(QVariant fallback READ fallback WRITE setFallback NOTIFY valueChanged)
    Q_PROPERTY(bool stored READ isStored NOTIFY valueChanged)
public:
    explicit SettingBinding(QObject* parent = nullptr);

    QString key() const { return m_key; }
    void setKey(const QString& key);
    QVariant value() const;
    void setValue(const QVariant& value);
    QVariant fallback() const { return m_fallback; }
    void setFallback(const QVariant& fallback);
    bool isStored() const;

signals:
    void keyChanged();
    void valueChanged();

private:
    QString m_key;
    const SettingKey* m_setting = nullptr;
    QVariant m_fallback;
    QMetaObject::Connection m_watch;
};
