#include "send/FileIconItem.h"

#include <QMimeDatabase>
#include <QPainter>

FileIconItem::FileIconItem(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
}

QIcon FileIconItem::iconFor(const QString& name, bool folder) {
    if (folder) return QIcon::fromTheme("folder");
    // By name only: reading the file's head would block the view.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(),
                                                              QIcon::fromTheme("text-x-generic")));
}

void FileIconItem::setUrl(const QUrl& url) {
    if (url == m_url) return;
    m_url = url;
    m_icon = iconFor(url.fileName(), m_folder);
    emit urlChanged();
    update();
}

void FileIconItem::setFolder(bool folder) {
    if (folder == m_folder) return;
    m_folder = folder;
    m_icon = iconFor(m_url.fileName(), folder);
    emit urlChanged();
    update();
}

void FileIconItem::paint(QPainter* painter) {
    m_icon.paint(painter, boundingRect().toAlignedRect());
}
