#include "media/ArtworkFetcher.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "core/WebRequest.h"
#include "platform/BoundedRead.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

void ArtworkFetcher::fetch(const QUrl& url, QObject* context, Answer done, bool anyStatus) {
    if (!WebRequest::isWebAddress(url)) {
        done({});
        return;
    }
    auto* network = new QNetworkAccessManager(context);
    QNetworkReply* reply = WebRequest::get(*network, url, kMaxBytes, {}, kSilenceMs);
    Platform::get<Clock>().after(kLongestSeconds, reply, [reply] { reply->abort(); });
    QObject::connect(reply, &QNetworkReply::finished, network, [=, done = std::move(done)] {
        Fetched fetched;
        const QNetworkReply::NetworkError error = reply->error();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool httpError = error >= QNetworkReply::ContentAccessDenied &&
                               error <= QNetworkReply::UnknownServerError;
        // One byte past the cap tells a body cut off for its size from one
        // at the cap; such a reply was aborted, which is no HTTP error.
        const QByteArray received = WebRequest::received(reply, kMaxBytes + 1);
        const bool oversized =
            received.size() > kMaxBytes ||
            reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > kMaxBytes;
        if (!oversized && (error == QNetworkReply::NoError || (anyStatus && httpError)) &&
            (anyStatus || status <= 399))
            fetched.body = received;
        // Below the HTTP errors are the connection's own (refused, dropped,
        // timed out, aborted), of which the aborts for size are told apart.
        fetched.transportError = error != QNetworkReply::NoError &&
                                 error < QNetworkReply::ContentAccessDenied &&
                                 error != QNetworkReply::TooManyRedirectsError &&
                                 error != QNetworkReply::InsecureRedirectError && !oversized;
        network->deleteLater();
        done(std::move(fetched));
    });
}

void ArtworkFetcher::fetchData(const QUrl& url, QObject* context, Done done, bool anyStatus) {
    fetch(
        url, context, [done = std::move(done)](Fetched fetched) { done(std::move(fetched.body)); },
        anyStatus);
}

std::optional<QByteArray> ArtworkFetcher::readFile(const QUrl& url) {
    if (!url.isLocalFile()) return std::nullopt;
    return readRegularFile(url.toLocalFile(), kMaxBytes);
}

std::optional<QImage> ArtworkFetcher::decode(const QByteArray& bytes) {
    QImage image = decodeImage(bytes);
    if (image.isNull()) return std::nullopt;
    return image;
}
