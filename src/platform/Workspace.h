#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

struct RunningApplication {
    QString name;
    QString bundleId;  // desktop entry id, else the window class
    qint64 pid = 0;

    bool operator==(const RunningApplication&) const = default;
};
Q_DECLARE_METATYPE(RunningApplication)

// The applications of the session and the one in front.
class Workspace : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<Workspace> createDefault();

    virtual std::optional<RunningApplication> frontApplication() const = 0;
    virtual QList<RunningApplication> runningApplications() const = 0;
    virtual bool openUrl(const QUrl& url) = 0;
    // The installed application that opens URLs of this kind, if any.
    virtual std::optional<QString> applicationForUrl(const QUrl& url) const = 0;
    virtual bool launchApplication(const QString& bundleId) = 0;

    // Application bundles are the files that describe installed
    // applications: desktop entry files here.
    // Starts the application of the bundle, or brings it to the front when it runs.
    virtual bool openApplication(const QUrl& bundleUrl) = 0;
    // The icon and the name that the bundle at this path shows under.
    virtual QIcon icon(const QString& bundlePath) const = 0;
    virtual QString displayName(const QString& bundlePath) const = 0;

signals:
    void frontApplicationChanged();
    void applicationLaunched(const RunningApplication& app);
    void applicationTerminated(const RunningApplication& app);
};
