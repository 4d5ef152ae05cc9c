/*
 * Draws an application's icon, looked up when the URL changes and kept, so that repaints need not
 * ask the workspace again.
 */
#include "widgets/ApplicationIconItem.h"

#include <QPainter>

#include "platform/Platform.h"
#include "platform/Workspace.h"

ApplicationIconItem::ApplicationIconItem(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
}

void ApplicationIconItem::setUrl(const QUrl& url) {
    if (url == m_url) return;
    m_url = url;
    m_icon = Platform::get<Workspace>().icon(url.toLocalFile());
    emit urlChanged();
    update();
}

void ApplicationIconItem::paint(QPainter* painter) {
    // QIcon paints into whole pixels, so the bounds are rounded outwards.
    m_icon.paint(painter, boundingRect().toAlignedRect());
}
