#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// The file shelf: files dropped on the notch stay here until they are
// dragged out. Kept across launches under "tray.paths".
class TrayStore : public QObject {
    Q_OBJECT
public:
    static TrayStore& shared();

    const QList<QUrl>& items() const { return m_items; }

    // Appends the file URLs that are not on the shelf yet, in order, and
    // saves the shelf; other URLs are skipped.
    void add(const QList<QUrl>& urls);

signals:
    void itemsChanged();

private:
    TrayStore();
    void save() const;

    QList<QUrl> m_items;
};
