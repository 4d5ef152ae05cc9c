/*
 * Tries a list of picture addresses one at a time until one yields a decodable image. Each failed
 * answer calls firstPicture again with the shortened list, so the recursion ends when no address
 * is left.
 */
#include "companions/browser/ThumbnailFetch.h"

#include <QNetworkReply>
#include <QPointer>

#include "core/WebRequest.h"
#include "platform/BoundedRead.h"

namespace ThumbnailFetch {

namespace {

constexpr int kTimeoutMs = 10000;

}  // namespace

void firstPicture(QNetworkAccessManager& network, QList<QUrl> addresses, QObject* context,
                  std::function<void(QImage)> done) {
    // Addresses that are not web addresses are dropped without a request. If none remains, done
    // runs at once, before the function returns.
    while (!addresses.isEmpty() && !WebRequest::isWebAddress(addresses.first()))
        addresses.removeFirst();
    if (addresses.isEmpty()) {
        done({});
        return;
    }
    const QUrl address = addresses.takeFirst();
    QNetworkReply* reply = WebRequest::get(network, address, kMaxBytes, {}, kTimeoutMs);
    // The answer comes later, when the manager may be gone, so it is checked before the next
    // request uses it.
    QPointer<QNetworkAccessManager> manager(&network);
    QObject::connect(
        reply, &QNetworkReply::finished, context, [reply, manager, addresses, context, done] {
            reply->deleteLater();
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const QImage image = status == 200
                                     ? decodeImage(WebRequest::body(reply, kMaxBytes), kMaxSize)
                                     : QImage();
            if (!image.isNull()) {
                done(image);
            } else if (manager) {
                firstPicture(*manager, addresses, context, done);
            }
        });
}

}  // namespace ThumbnailFetch
