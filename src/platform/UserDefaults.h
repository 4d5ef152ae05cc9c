#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>

// The application's settings: registered defaults under stored values, with
// the stored type kept (Bool, Int, Double, String, StringList, Data,
// Dictionary, Array), so that a stored "no" is told apart from a stored false.
// Backed by a JSON file written atomically on every change; an empty path
// keeps the values in memory only (tests).
class UserDefaults : public QObject {
    Q_OBJECT
public:
    explicit UserDefaults(QString filePath = {});
    static std::unique_ptr<UserDefaults> createDefault();

    void registerDefaults(const QVariantMap& values);

    // Stored value, else registered value, else an invalid QVariant.
    QVariant value(const QString& key) const;
    bool hasStoredValue(const QString& key) const;
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);

    // Typed reads: the value when it has that type (numbers convert between
    // Int and Double), else the fallback.
    bool boolValue(const QString& key, bool fallback = false) const;
    qint64 intValue(const QString& key, qint64 fallback = 0) const;
    double doubleValue(const QString& key, double fallback = 0.0) const;
    QString stringValue(const QString& key, const QString& fallback = {}) const;
    QStringList stringList(const QString& key) const;
    QByteArray data(const QString& key) const;
    QVariantMap dictionary(const QString& key) const;
    QVariantList array(const QString& key) const;
    std::optional<QString> optionalString(const QString& key) const;

    // A feature switch that counts as on unless a Boolean false is stored or
    // registered.
    bool isOn(const QString& key) const;

    QString filePath() const { return m_path; }

signals:
    void changed(const QString& key);

private:
    void load();
    void save() const;

    QString m_path;
    QVariantMap m_registered;
    QVariantMap m_stored;
};
