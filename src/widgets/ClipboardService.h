#pragma once

#include <QList>
#include <QObject>

#include "widgets/ClipItem.h"

// The clipboard history, newest first. The widget boards read its length: a
// clipboard widget alone on its board is as wide as the history needs.
class ClipboardService : public QObject {
    Q_OBJECT
public:
    static ClipboardService& shared();

    const QList<ClipItem>& items() const { return m_items; }
    void setItems(const QList<ClipItem>& items);

signals:
    void itemsChanged();

private:
    ClipboardService() = default;
    QList<ClipItem> m_items;
};
