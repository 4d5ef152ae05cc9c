/*
 * Bounds a network exchange in two steps: redirect limits go on the request before it is sent,
 * size limits on the reply it yields.
 */
#include "platform/BoundedReply.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>

namespace BoundedReply {

void limitRedirects(QNetworkRequest& request) {
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
}

void limitBody(QNetworkReply* reply, qint64 maxBytes) {
    // One byte more than the cap tells a body at the cap from one past it.
    reply->setReadBufferSize(std::min(maxBytes + 1, kReadAhead));
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // A reply that announces no length passes here and is left to the byte count below.
        if (length.isValid() && length.toLongLong() > maxBytes) reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, maxBytes](qint64 received, qint64) {
                         // With maxBytes 100, a body of 100 bytes passes and 101 aborts.
                         if (received > maxBytes) reply->abort();
                     });
}

}  // namespace BoundedReply
