#include "core/WebRequest.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "platform/BoundedReply.h"

namespace {

// Takes the body off the reply as it comes. Left in the reply, a body held
// to its bounded buffer stops just short of the cap and waits there for the
// time-out instead of being cut off.
class ReceivedBody : public QObject {
    Q_OBJECT
public:
    ReceivedBody(QNetworkReply* reply, qint64 maxBytes) : QObject(reply) {
        connect(reply, &QNetworkReply::readyRead, this, [this, reply, maxBytes] {
            bytes += reply->read(maxBytes + 1 - bytes.size());
            if (bytes.size() > maxBytes) reply->abort();
        });
    }
    QByteArray bytes;
};

}  // namespace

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
    new ReceivedBody(reply, maxBytes);
    return reply;
}

QByteArray received(QNetworkReply* reply, qint64 maxBytes) {
    auto* body = reply->findChild<ReceivedBody*>(QString(), Qt::FindDirectChildrenOnly);
    QByteArray bytes = body ? body->bytes : QByteArray();
    // An aborted reply is closed: what it brought is all in `body`.
    if (bytes.size() < maxBytes && reply->isOpen()) bytes += reply->read(maxBytes - bytes.size());
    return bytes;
}

QByteArray body(QNetworkReply* reply, qint64 maxBytes) {
    if (reply->error() != QNetworkReply::NoError) return {};
    return received(reply, maxBytes);
}

}  // namespace WebRequest

#include "WebRequest.moc"
