#include "core/WebRequest.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "platform/BoundedReply.h"

namespace WebRequest {

bool isWebAddress(const QUrl& url) {
    return url.isValid() && (url.scheme() == "https" || url.scheme() == "http") &&
           !url.host().isEmpty();
}

QNetworkReply* get(QNetworkAccessManager& network, const QUrl& url, qint64 maxBytes,
                   const QByteArray& userAgent, int timeoutMs) {
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    BoundedReply::limitRedirects(request);
    if (!userAgent.isEmpty()) request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    QNetworkReply* reply = network.get(request);
    BoundedReply::limitBody(reply, maxBytes);
    return reply;
}

QByteArray body(QNetworkReply* reply, qint64 maxBytes) {
    if (reply->error() != QNetworkReply::NoError) return {};
    return reply->read(maxBytes);
}

}  // namespace WebRequest
