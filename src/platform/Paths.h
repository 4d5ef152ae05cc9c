#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// Where the application keeps its files. File names inside these folders are
// the application's own and stay the same on every platform.
class Paths {
public:
    // The user's documents, videos, music and pictures folders and home.
    struct UserFolders {
        QString documents, videos, music, pictures, home;
    };

    Paths(QString logs, QString applicationSupport, QString caches, QString desktop,
          QString downloads, UserFolders user);
    // XDG folders of the user: state for logs, data, cache, the desktop,
    // downloads and the others the user keeps files in.
    static std::unique_ptr<Paths> createDefault();
    // Every folder under one root (tests).
    static std::unique_ptr<Paths> underRoot(const QString& root);

    QString logsDir() const { return m_logs; }
    QString applicationSupportDir() const { return m_support; }
    QString cachesDir() const { return m_caches; }
    QString desktopDir() const { return m_desktop; }
    QString downloadsDir() const { return m_downloads; }
    // Where the user keeps files: downloads, desktop, documents, videos,
    // music, pictures, then home.
    QStringList userFolders() const;
    // Where programs the user fetched are kept: the folder that application
    // images go to by convention.
    QString applicationsDir() const { return m_user.home + "/Applications"; }

    QString logFile(const QString& name) const { return m_logs + "/" + name; }

private:
    QString m_logs;
    QString m_support;
    QString m_caches;
    QString m_desktop;
    QString m_downloads;
    UserFolders m_user;
};
