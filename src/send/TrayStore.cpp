#include "send/TrayStore.h"

#include <QCoreApplication>
#include <QDir>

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
    for (const QString& path : Settings::trayPaths.value())
        if (!path.isEmpty()) m_items.append(normalized(QUrl::fromLocalFile(path)));
    // Files gone since are left out; the stored list keeps them until the next save.
    check(m_items, true);
}

void TrayStore::check(const QList<QUrl>& items, bool dropGone) {
    if (items.isEmpty()) return;
    m_check.check(this, items, [this, items, dropGone](const QList<FolderCheck::Kind>& kinds) {
        bool changed = false;
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (dropGone && !kinds[i].exists) changed |= m_items.removeAll(items[i]) > 0;
            if (kinds[i].folder && m_items.contains(items[i]) && !m_folders.contains(items[i])) {
                m_folders.insert(items[i]);
                changed = true;
            }
        }
        if (changed) emit itemsChanged();
    });
}

void TrayStore::drain() {
    m_check.drain();
    QCoreApplication::sendPostedEvents(this);
}

TrayStore& TrayStore::shared() {
    return ServiceRegistry::get<TrayStore>();
}

void TrayStore::add(const QList<QUrl>& urls) {
    QList<QUrl> added;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile()) continue;
        const QUrl item = normalized(url);
        if (m_items.contains(item)) continue;
        m_items.append(item);
        added.append(item);
    }
    save();
    check(added, false);
}

void TrayStore::remove(const QUrl& url) {
    m_items.removeAll(normalized(url));
    m_folders.remove(normalized(url));
    save();
}

void TrayStore::clear() {
    m_items.clear();
    m_folders.clear();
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
