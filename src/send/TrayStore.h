#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// The file shelf: files dropped on the notch stay here, as references, until
// they are dragged out, removed or moved away. Kept across launches under
// "tray.paths" as plain paths.
class TrayStore : public QObject {
    Q_OBJECT
public:
    // Reads the stored paths, keeping those that still exist; the
    // application uses the shared store.
    explicit TrayStore(QObject* parent = nullptr);
    static TrayStore& shared();

    const QList<QUrl>& items() const { return m_items; }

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

    QList<QUrl> m_items;
};
