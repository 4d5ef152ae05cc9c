#pragma once

#include <QtQml/qqmlregistration.h>

#include <QIcon>
#include <QUrl>

#include "core/PaintedItem.h"

// The icon of the application bundle at `url`, as the workspace gives it,
// drawn to the item's size.
class ApplicationIconItem : public PaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(ApplicationIcon)
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
public:
    explicit ApplicationIconItem(QQuickItem* parent = nullptr);

    QUrl url() const { return m_url; }
    void setUrl(const QUrl& url);

    void paint(QPainter* painter) override;

signals:
    void urlChanged();

private:
    QUrl m_url;
    QIcon m_icon;
};
