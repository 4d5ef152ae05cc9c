/*
 * Keeps the list of quick-launch applications in step with the settings and opens them through the
 * workspace. Changes made here go into m_apps first and then through save, which writes the paths
 * and emits appsChanged. A change from elsewhere is loaded afresh. Adding is asynchronous: addApps
 * shows a panel and panelCompleted takes its answer.
 */
#include "widgets/QuickAppsStore.h"

#include <QFileInfo>
#include <QQmlEngine>

#include "core/ActivationPolicy.h"
#include "core/Settings.h"
#include "core/ShownChoosers.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/Workspace.h"

namespace {}  // namespace

QuickAppsStore::QuickAppsStore(QObject* parent) : QObject(parent) {
    load();
    // A list changed in the settings file by another program.
    Settings::quickAppPaths.onChange(this, [this] {
        // This works only because m_apps is updated before save writes it, so the stored value
        // already equals paths().
        if (Settings::quickAppPaths.value() == paths()) return;  // our own save
        load();
        emit appsChanged();
    });
}

void QuickAppsStore::load() {
    // Applications gone since are left out here; the stored list keeps them
    // until the next save.
    m_apps.clear();
    for (const QString& path : Settings::quickAppPaths.value())
        if (QFileInfo::exists(path)) m_apps.append(QUrl::fromLocalFile(path));
}

QStringList QuickAppsStore::paths() const {
    QStringList paths;
    for (const QUrl& url : m_apps) paths.append(url.toLocalFile());
    return paths;
}

QuickAppsStore& QuickAppsStore::shared() {
    return ServiceRegistry::get<QuickAppsStore>();
}

QuickAppsStore* QuickAppsStore::create(QQmlEngine*, QJSEngine*) {
    // The registry's store is shared with C++ code, so a QML engine must not take ownership and
    // delete it.
    QQmlEngine::setObjectOwnership(&shared(), QQmlEngine::CppOwnership);
    return &shared();
}

void QuickAppsStore::addApps() {
    // The panel needs a regular application to take the keyboard.
    ActivationPolicy::shared().acquireRegularActivation();
    ApplicationPanel* panel = Platform::get<ApplicationChooser>().showPanel();
    m_openPanel = panel;
    ShownChoosers::shared().add(panel);
    connect(panel, &ApplicationPanel::completed, this, &QuickAppsStore::panelCompleted);
}

void QuickAppsStore::panelCompleted(bool confirmed, const QList<QUrl>& chosen) {
    // Pairs with the acquire in addApps and comes before the early return, so a cancelled panel
    // gives the activation back too.
    ActivationPolicy::shared().releaseRegularActivation();
    m_openPanel = nullptr;
    if (!confirmed) return;
    // Checking against the growing list also drops repeats within the selection itself.
    for (const QUrl& url : chosen)
        if (!m_apps.contains(url)) m_apps.append(url);
    save();
}

void QuickAppsStore::remove(const QUrl& url) {
    m_apps.removeAll(url);
    save();
}

QString QuickAppsStore::displayName(const QUrl& url) const {
    return Platform::get<Workspace>().displayName(url.toLocalFile());
}

void QuickAppsStore::open(const QUrl& url) const {
    Platform::get<Workspace>().openApplication(url);
}

// Writes just the applications in m_apps, so paths that load left out disappear from the stored
// list here. The signal is emitted here because the change handler ignores our own save.
void QuickAppsStore::save() {
    Settings::quickAppPaths.set(paths());
    emit appsChanged();
}
