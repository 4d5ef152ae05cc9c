#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QUrl>

#include "core/SettingFollower.h"
#include "send/FolderCheck.h"

// The file shelf: files dropped on the notch stay here, as references, until
// they are dragged out, removed or moved away. Kept across launches under
// "tray.paths" as plain paths. What each file is (a folder or not, gone or
// not) is asked off the main thread: until the answer a file shows as one.
class TrayStore : public QObject {
    Q_OBJECT
public:
    // Reads the stored paths, then leaves out those that no longer exist
    // once that is known; the application uses the shared store.
    explicit TrayStore(QObject* parent = nullptr);
    static TrayStore& shared();

    const QList<QUrl>& items() const { return m_items; }
    // Whether the item is known to be a folder.
    bool isFolder(const QUrl& url) const { return m_folders.contains(url); }
    // Waits for the answers of every check asked so far (tests).
    void drain();

    // Appends the file URLs that are not on the shelf yet, in order, and
    // saves the shelf; other URLs are skipped.
    void add(const QList<QUrl>& urls);
    void remove(const QUrl& url);
    void clear();
    // Sending to nearby devices needs a sharing service; without one the
    // shelf stays as it is.
    void shareToDevice();

signals:
    void itemsChanged();

private:
    void save();
    // Asks what the items are; `dropGone` leaves out those that do not exist.
    void check(const QList<QUrl>& items, bool dropGone);

    QList<QUrl> m_items;
    QSet<QUrl> m_folders;
    // Owned while the shelf is being stored.
    SettingFollower m_settings;
    FolderCheck m_check{"brimlet.tray"};
};
