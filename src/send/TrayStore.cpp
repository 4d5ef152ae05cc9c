#include "send/TrayStore.h"

#include "platform/Platform.h"
#include "platform/UserDefaults.h"

namespace {
const QString kPathsKey = QStringLiteral("tray.paths");
}

TrayStore& TrayStore::shared() {
    static auto* store = new TrayStore;
    return *store;
}

TrayStore::TrayStore() {
    for (const QString& path : Platform::get<UserDefaults>().stringList(kPathsKey))
        if (!path.isEmpty()) m_items << QUrl::fromLocalFile(path);
}

void TrayStore::add(const QList<QUrl>& urls) {
    bool added = false;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile() || m_items.contains(url)) continue;
        m_items << url;
        added = true;
    }
    if (!added) return;
    save();
    emit itemsChanged();
}

void TrayStore::save() const {
    QStringList paths;
    for (const QUrl& url : m_items) paths << url.toLocalFile();
    Platform::get<UserDefaults>().setValue(kPathsKey, paths);
}
