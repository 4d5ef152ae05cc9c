#include "media/ArtworkFetcher.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include "platform/BoundedRead.h"

namespace {

bool isWeb(const QUrl& url) {
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") &&
           !url.host().isEmpty();
}

}  // namespace

std::optional<QByteArray> ArtworkFetcher::fetchData(const QUrl& url, bool anyStatus) {
    if (!isWeb(url)) return std::nullopt;
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setTransferTimeout(5000);
    QNetworkReply* reply = network.get(request);
    QEventLoop loop;
    bool tooBig = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        if (received > kMaxBytes && !tooBig) {
            tooBig = true;
            reply->abort();
        }
    });
    QTimer::singleShot(6000, &loop, [&] { reply->abort(); });
    if (!reply->isFinished()) loop.exec();
    std::optional<QByteArray> body;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool httpError = reply->error() >= QNetworkReply::ContentAccessDenied &&
                           reply->error() <= QNetworkReply::UnknownServerError;
    if (!tooBig && (reply->error() == QNetworkReply::NoError || (anyStatus && httpError)) &&
        (anyStatus || status <= 399))
        body = reply->readAll();
    delete reply;
    return body;
}

std::optional<QByteArray> ArtworkFetcher::read(const QUrl& url) {
    if (url.isLocalFile()) return readRegularFile(url.toLocalFile(), kMaxBytes);
    return fetchData(url, true);
}

std::optional<QImage> ArtworkFetcher::decode(const QByteArray& bytes) {
    QImage image = decodeImage(bytes);
    if (image.isNull()) return std::nullopt;
    return image;
}
