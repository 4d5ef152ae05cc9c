#pragma once

#include <QHash>

#include "platform/Workspace.h"

class FakeWorkspace : public Workspace {
    Q_OBJECT
public:
    std::optional<RunningApplication> frontApplication() const override { return m_front; }
    std::optional<FrontApp> frontApp() const override;
    // `windows` when it names the process, else one standard window.
    std::optional<QList<AppWindow>> windowsOf(qint64 pid) const override;
    // Brings the running application of the process to the front unless
    // `activationFails`.
    bool activate(qint64 pid) override;
    // Records the file; fails as `openFolder` does while `folderFailure` is set.
    bool revealFile(const QString& path, QObject* context,
                    std::function<void(const QString&)> failed) override;
    QList<RunningApplication> runningApplications() const override { return m_running; }
    bool openUrl(const QUrl& url) override;
    // Records the folder unless `folderFailure` says why it cannot open.
    std::optional<QString> openFolder(const QString& path) override {
        if (folderFailure) return folderFailure;
        openedFolders.append(path);
        return std::nullopt;
    }
    // Records the address unless `openWithFails`.
    bool openUrlWith(const QUrl& url, qint64 pid) override {
        if (openWithFails) return false;
        openedWith.append({url, pid});
        return true;
    }
    std::optional<QString> applicationForUrl(const QUrl& url) const override {
        return urlHandlers.contains(url.scheme()) ? std::optional(urlHandlers.value(url.scheme()))
                                                  : std::nullopt;
    }
    bool launchApplication(const QString& bundleId) override;
    // Announces a front change made by `activateUnannounced`.
    void recheck() override;
    bool openApplication(const QUrl& bundleUrl) override;
    QIcon icon(const QString& bundlePath) const override { return icons.value(bundlePath); }
    // The installed name, else the file name without its extension.
    QString displayName(const QString& bundlePath) const override;

    // Launches the app when it is not running yet, then brings it to front.
    void activate(const RunningApplication& app);
    // Brings the app to the front without announcing it, as a window
    // manager may; the next `recheck` finds it.
    void activateUnannounced(const RunningApplication& app);
    void launch(const RunningApplication& app);
    void terminate(const RunningApplication& app);
    // The front window enters or leaves full screen, announced as the
    // window manager does.
    void setFrontFullScreen(bool fullScreen);

    QList<QUrl> openedUrls;
    QList<std::pair<QUrl, qint64>> openedWith;
    bool openWithFails = false;
    QStringList launchedIds;
    QList<QUrl> openedApplications;
    QHash<QString, QIcon> icons;          // bundle path -> icon
    QHash<QString, QString> names;        // bundle path -> display name
    QHash<QString, QString> urlHandlers;  // URL scheme -> application id
    QHash<qint64, std::optional<QList<AppWindow>>> windows;
    mutable int windowReads = 0;  // calls of `windowsOf`
    QString frontTitle;
    bool frontFullScreen = false;
    bool frontDialog = false;
    bool activationFails = false;
    QList<qint64> activatedPids;
    int rechecks = 0;
    QStringList revealedFiles;
    QStringList openedFolders;
    std::optional<QString> folderFailure;

private:
    std::optional<RunningApplication> m_front;
    bool m_unannounced = false;
    QList<RunningApplication> m_running;
};
