#include "views/StationLogoItem.h"

#include <QNetworkReply>
#include <QPainter>
#include <QQmlEngine>

#include "core/WebRequest.h"
#include "platform/BoundedRead.h"

namespace {

// Favicons are small; a larger picture is scaled down as it is decoded.
const QSize kDecodeBound(256, 256);

}  // namespace

StationLogoItem::StationLogoItem(QQuickItem* parent) : PaintedItem(parent) {}

bool StationLogoItem::isFetchable(const QString& favicon) {
    return favicon.startsWith(QLatin1String("http")) && WebRequest::isWebAddress(QUrl(favicon));
}

void StationLogoItem::setFavicon(const QString& favicon) {
    if (m_favicon == favicon) return;
    m_favicon = favicon;
    emit faviconChanged();
    if (QNetworkReply* old = m_reply) {
        m_reply = nullptr;
        old->abort();
    }
    setImage({});
    if (!isFetchable(favicon)) return;
    // Every logo fetches through its view engine's one network manager: a
    // manager of its own would keep a connection thread per logo of the grid.
    QQmlEngine* engine = qmlEngine(this);
    if (!engine) return;
    QNetworkReply* reply =
        WebRequest::get(*engine->networkAccessManager(), QUrl(favicon), kMaxBytes, {}, kTimeoutMs);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (m_reply != reply) return;
        m_reply = nullptr;
        setImage(decodeImage(WebRequest::body(reply, kMaxBytes), kDecodeBound));
    });
}

void StationLogoItem::setImage(const QImage& image) {
    const bool wasLoaded = loaded();
    m_image = image;
    if (wasLoaded != loaded()) emit loadedChanged();
    update();
}

void StationLogoItem::paint(QPainter* painter) {
    if (m_image.isNull()) return;
    const QSizeF fitted = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                        fitted);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, m_image);
}
