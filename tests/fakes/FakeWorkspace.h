#pragma once

#include <QHash>

#include "platform/Workspace.h"

class FakeWorkspace : public Workspace {
    Q_OBJECT
public:
    std::optional<RunningApplication> frontApplication() const override { return m_front; }
    QList<RunningApplication> runningApplications() const override { return m_running; }
    bool openUrl(const QUrl& url) override;
    std::optional<QString> applicationForUrl(const QUrl& url) const override {
        return urlHandlers.contains(url.scheme()) ? std::optional(urlHandlers.value(url.scheme()))
                                                  : std::nullopt;
    }
    bool launchApplication(const QString& bundleId) override;
    bool openApplication(const QUrl& bundleUrl) override;
    QIcon icon(const QString& bundlePath) const override { return icons.value(bundlePath); }
    // The installed name, else the file name without its extension.
    QString displayName(const QString& bundlePath) const override;

    // Launches the app when it is not running yet, then brings it to front.
    void activate(const RunningApplication& app);
    void launch(const RunningApplication& app);
    void terminate(const RunningApplication& app);

    QList<QUrl> openedUrls;
    QStringList launchedIds;
    QList<QUrl> openedApplications;
    QHash<QString, QIcon> icons;          // bundle path -> icon
    QHash<QString, QString> names;        // bundle path -> display name
    QHash<QString, QString> urlHandlers;  // URL scheme -> application id

private:
    std::optional<RunningApplication> m_front;
    QList<RunningApplication> m_running;
};
