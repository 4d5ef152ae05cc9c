#include "media/ArtworkFetcher.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "core/WebRequest.h"
#include "platform/BoundedRead.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

void ArtworkFetcher::fetchData(const QUrl& url, QObject* context, Done done, bool anyStatus) {
    if (!WebRequest::isWebAddress(url)) {
        done(std::nullopt);
        return;
    }
    auto* network = new QNetworkAccessManager(context);
    QNetworkReply* reply = WebRequest::get(*network, url, kMaxBytes, {}, kSilenceMs);
    Platform::get<Clock>().after(kLongestSeconds, reply, [reply] { reply->abort(); });
    QObject::connect(reply, &QNetworkReply::finished, network, [=, done = std::move(done)] {
        std::optional<QByteArray> body;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool httpError = reply->error() >= QNetworkReply::ContentAccessDenied &&
                               reply->error() <= QNetworkReply::UnknownServerError;
        // An oversized body was aborted, which is no HTTP error.
        if ((reply->error() == QNetworkReply::NoError || (anyStatus && httpError)) &&
            (anyStatus || status <= 399))
            body = WebRequest::received(reply, kMaxBytes);
        network->deleteLater();
        done(std::move(body));
    });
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
