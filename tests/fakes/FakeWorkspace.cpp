#include "fakes/FakeWorkspace.h"

#include <QFileInfo>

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
    return names.value(bundlePath, QFileInfo(bundlePath).completeBaseName());
}

void FakeWorkspace::launch(const RunningApplication& app) {
    if (m_running.contains(app)) return;
    m_running.append(app);
    emit applicationLaunched(app);
}

void FakeWorkspace::activate(const RunningApplication& app) {
    launch(app);
    if (m_front == app) return;
    m_front = app;
    emit frontApplicationChanged();
}

void FakeWorkspace::terminate(const RunningApplication& app) {
    if (!m_running.removeOne(app)) return;
    emit applicationTerminated(app);
    if (m_front == app) {
        m_front.reset();
        emit frontApplicationChanged();
    }
}
