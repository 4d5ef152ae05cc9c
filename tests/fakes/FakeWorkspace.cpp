/*
 * Simulates a desktop with a list of running applications and at most one front application. The
 * test launches, activates and ends them, and the signals follow from the changes; a repeat that
 * changes nothing stays silent. Requests to open or reveal something are only recorded, and public
 * fields choose which of them fail.
 */
#include "fakes/FakeWorkspace.h"

#include <QFileInfo>
#include <utility>

bool FakeWorkspace::openUrl(const QUrl& url) {
    openedUrls.append(url);
    return true;
}

bool FakeWorkspace::launchApplication(const QString& bundleId) {
    launchedIds.append(bundleId);
    return true;
}

bool FakeWorkspace::openApplication(const QUrl& bundleUrl) {
    openedApplications.append(bundleUrl);
    return true;
}

QString FakeWorkspace::displayName(const QString& bundlePath) const {
    // For "/apps/Foo.Bar.app" without a set name this gives "Foo.Bar", as only the last extension
    // is cut.
    return names.value(bundlePath, QFileInfo(bundlePath).completeBaseName());
}

void FakeWorkspace::launch(const RunningApplication& app) {
    if (m_running.contains(app)) return;
    m_running.append(app);
    emit applicationLaunched(app);
}

void FakeWorkspace::activate(const RunningApplication& app) {
    // A new application is announced as launched before it becomes the front one.
    launch(app);
    if (m_front == app) return;
    m_front = app;
    emit frontApplicationChanged();
}

void FakeWorkspace::activateUnannounced(const RunningApplication& app) {
    if (!m_running.contains(app)) m_running.append(app);
    m_front = app;
    // Remembered until `recheck`; no signal is sent here, not even for an application that was not
    // running.
    m_unannounced = true;
}

void FakeWorkspace::recheck() {
    ++rechecks;
    // The flag is cleared before the signal, so several unannounced changes give one announcement
    // and the next call is silent.
    if (!std::exchange(m_unannounced, false)) return;
    emit frontApplicationChanged();
}

void FakeWorkspace::setFrontFullScreen(bool fullScreen) {
    if (frontFullScreen == fullScreen) return;
    frontFullScreen = fullScreen;
    // The new state is kept even without a front application, but there is then no change to
    // announce.
    if (m_front) emit frontApplicationChanged();
}

void FakeWorkspace::terminate(const RunningApplication& app) {
    if (!m_running.removeOne(app)) return;
    // Listeners of this signal still see the ended application as the front one; it is cleared
    // just after.
    emit applicationTerminated(app);
    if (m_front == app) {
        m_front.reset();
        emit frontApplicationChanged();
    }
}

std::optional<FrontApp> FakeWorkspace::frontApp() const {
    if (!m_front) return std::nullopt;
    // The process id doubles as the window id, which matches the default window in `windowsOf`.
    return FrontApp{*m_front, static_cast<quint64>(m_front->pid), frontTitle, frontFullScreen,
                    frontDialog};
}

std::optional<QList<AppWindow>> FakeWorkspace::windowsOf(qint64 pid) const {
    ++windowReads;
    // An entry may hold an empty optional, which is returned as it is instead of the default
    // window.
    if (windows.contains(pid)) return windows.value(pid);
    return QList<AppWindow>{{static_cast<quint64>(pid), AppWindow::Type::Standard}};
}

bool FakeWorkspace::activate(qint64 pid) {
    activatedPids.append(pid);
    if (activationFails) return false;
    for (const RunningApplication& app : m_running)
        if (app.pid == pid) {
            // The application is already in the list, so `launch` returns early and does not alter
            // the list this loop walks.
            activate(app);
            return true;
        }
    return false;
}

bool FakeWorkspace::revealFile(const QString& path, QObject* context,
                               std::function<void(const QString&)> failed) {
    Q_UNUSED(context);
    if (folderFailure) {
        if (failed) failed(*folderFailure);
        return false;
    }
    revealedFiles.append(path);
    return true;
}
