#include "send/TrayStore.h"

#include <QDir>
#include <QFileInfo>

#include "core/Settings.h"
#include "platform/FileSharing.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

// One spelling per file: absolute, without a trailing slash.
QUrl normalized(const QUrl& url) {
    const QString path = url.toLocalFile();
    return path.size() > 1 && path.endsWith('/') ? QUrl::fromLocalFile(QDir::cleanPath(path)) : url;
}

}  // namespace

TrayStore::TrayStore(QObject* parent) : QObject(parent) {
    // Files gone since are left out; the stored list keeps them until the next save.
    for (const QString& path : Settings::trayPaths.value())
        if (!path.isEmpty() && QFileInfo::exists(path))
            m_items.append(normalized(QUrl::fromLocalFile(path)));
}

TrayStore& TrayStore::shared() {
    return ServiceRegistry::get<TrayStore>();
}

void TrayStore::add(const QList<QUrl>& urls) {
    for (const QUrl& url : urls) {
        if (!url.isLocalFile()) continue;
        const QUrl item = normalized(url);
        if (!m_items.contains(item)) m_items.append(item);
    }
    save();
}

void TrayStore::remove(const QUrl& url) {
    m_items.removeAll(normalized(url));
    save();
}

void TrayStore::clear() {
    m_items.clear();
    save();
}

void TrayStore::shareToDevice() {
    if (m_items.isEmpty()) return;
    FileSharing& sharing = Platform::get<FileSharing>();
    if (sharing.isAvailable()) sharing.share(m_items);
}

void TrayStore::save() {
    QStringList paths;
    for (const QUrl& url : m_items) paths.append(url.toLocalFile());
    Settings::trayPaths.set(paths);
    emit itemsChanged();
}
