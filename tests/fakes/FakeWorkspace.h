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

    // Launches the app when it is not running yet, then brings it to front.
    void activate(const RunningApplication& app);
    void launch(const RunningApplication& app);
    void terminate(const RunningApplication& app);

    QList<QUrl> openedUrls;
    QStringList launchedIds;
    QHash<QString, QString> urlHandlers;  // URL scheme -> application id

private:
    std::optional<RunningApplication> m_front;
    QList<RunningApplication> m_running;
};
