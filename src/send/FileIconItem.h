#pragma once

#include <QtQml/qqmlregistration.h>

#include <QIcon>
#include <QUrl>

#include "core/PaintedItem.h"

// The icon of a file's kind from the desktop's icon theme, told by its name
// (folders as told by the caller), drawn to the item's size. Where the
// desktop names no theme the one Debian ships stands in, and where no theme
// has the icon a plain page (or folder) is drawn.
class FileIconItem : public PaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(FileIcon)
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool folder READ folder WRITE setFolder NOTIFY urlChanged)
public:
    explicit FileIconItem(QQuickItem* parent = nullptr);

    QUrl url() const { return m_url; }
    void setUrl(const QUrl& url);
    bool folder() const { return m_folder; }
    void setFolder(bool folder);

    // The theme icon for a file name, else the generic document; null where
    // no theme here has either.
    static QIcon iconFor(const QString& name, bool folder);

    void paint(QPainter* painter) override;

signals:
    void urlChanged();

private:
    QUrl m_url;
    bool m_folder = false;
    QIcon m_icon;
};
