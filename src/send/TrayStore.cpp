/*
 * Holds the shelf in memory and mirrors it to the stored setting. Changes made here edit m_items
 * and go through save, which writes the paths and emits itemsChanged; changes made to the setting
 * elsewhere come back through the follower. What an item is gets asked separately, and the later
 * answer marks folders or drops missing files, with a second itemsChanged if that altered
 * anything.
 */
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
    // "/a/b/" becomes "/a/b", so both spellings compare equal; the size test leaves the root "/"
    // alone.
    return path.size() > 1 && path.endsWith('/') ? QUrl::fromLocalFile(QDir::cleanPath(path)) : url;
}

// The shelf as stored, each file once.
QList<QUrl> storedItems() {
    QList<QUrl> items;
    for (const QString& path : Settings::trayPaths.value()) {
        if (path.isEmpty()) continue;
        const QUrl item = normalized(QUrl::fromLocalFile(path));
        if (!items.contains(item)) items.append(item);
    }
    return items;
}

}  // namespace

TrayStore::TrayStore(QObject* parent) : QObject(parent) {
    m_items = storedItems();
    // Files gone since are left out; the stored list keeps them until the next save.
    check(m_items, true);
    // A shelf changed in the settings file by another program, or by hand,
    // is shown and is what the next change here starts from.
    m_settings.follow({&Settings::trayPaths}, this, [this] {
        const QList<QUrl> items = storedItems();
        if (items == m_items) return;
        // Folder marks go with their items, so m_folders holds no file that has left the shelf.
        m_folders.removeIf([&](const QUrl& url) { return !items.contains(url); });
        m_items = items;
        emit itemsChanged();
        check(items, true);
    });
}

void TrayStore::check(const QList<QUrl>& items, bool dropGone) {
    if (items.isEmpty()) return;
    m_check.check(this, items, [this, items, dropGone](const QList<FolderCheck::Kind>& kinds) {
        bool changed = false;
        for (qsizetype i = 0; i < items.size(); ++i) {
            // The shelf may have changed since the question was asked, so items are matched by URL
            // and not by position, and one removed meanwhile gets no folder mark.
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
    // Delivers what is already posted to this object without waiting for the event loop.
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
        // Looks at the shelf as it grows, so a file given twice in one call is added once.
        if (m_items.contains(item)) continue;
        m_items.append(item);
        added.append(item);
    }
    save();
    // Asks about the new items only, and keeps them even if they turn out not to exist.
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
    {
        // Held just for the write: the block ends before itemsChanged is emitted, so its receivers
        // run outside the ownership.
        const auto own = m_settings.owning();
        Settings::trayPaths.set(paths);
    }
    emit itemsChanged();
}
