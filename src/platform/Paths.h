#pragma once

#include <QString>
#include <memory>

// Where the application keeps its files. File names inside these folders are
// the application's own and stay the same on every platform.
class Paths {
public:
    Paths(QString logs, QString applicationSupport, QString caches, QString desktop,
          QString downloads);
    // XDG folders of the user: state for logs, data, cache, the desktop and
    // downloads.
    static std::unique_ptr<Paths> createDefault();
    // Every folder under one root (tests).
    static std::unique_ptr<Paths> underRoot(const QString& root);

    QString logsDir() const { return m_logs; }
    QString applicationSupportDir() const { return m_support; }
    QString cachesDir() const { return m_caches; }
    QString desktopDir() const { return m_desktop; }
    QString downloadsDir() const { return m_downloads; }

    QString logFile(const QString& name) const { return m_logs + "/" + name; }

private:
    QString m_logs;
    QString m_support;
    QString m_caches;
    QString m_desktop;
    QString m_downloads;
};
