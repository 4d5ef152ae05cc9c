#pragma once

#include "platform/Workspace.h"

class FakeWorkspace : public Workspace {
    Q_OBJECT
public:
    std::optional<RunningApplication> frontApplication() const override { return m_front; }
    QList<RunningApplication> runningApplications() const override { return m_running; }
    bool openUrl(const QUrl& url) override;
    bool launchApplication(const QString& bundleId) override;

    // Launches the app when it is not running yet, then brings it to front.
    void activate(const RunningApplication& app);
    void launch(const RunningApplication& app);
    void terminate(const RunningApplication& app);

    QList<QUrl> openedUrls;
    QStringList launchedIds;

private:
    std::optional<RunningApplication> m_front;
    QList<RunningApplication> m_running;
};
