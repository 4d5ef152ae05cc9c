#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// Where the changes of the settings that could not be written at quit wait
// for the next start: a file of their own in the runtime folder, which
// outlives a quit, naming the settings file they belong to.
class SettingsJournal {
public:
    SettingsJournal(QString path, QString settingsPath);

    QString path() const { return m_path; }

    // The keys changed: their value, none when removed. The reason, in
    // Polish, when they could not be kept.
    std::optional<QString> keep(const QHash<QString, std::optional<QVariant>>& changes) const;

    struct Changes {
        QVariantMap values;
        QStringList removed;
    };
    // The changes kept for this settings file; none when there are none. A
    // file that does not read is set aside (`note` says so, for the log);
    // one kept for another settings file is left alone.
    std::optional<Changes> take(QString* note) const;
    void remove() const;

private:
    const QString m_path;
    const QString m_settingsPath;
};
