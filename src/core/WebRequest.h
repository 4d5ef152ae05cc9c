#pragma once

#include <QByteArray>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Requests to web services: only http and https, a time-out, a few redirects
// at most, and the body cut off (the reply aborted) beyond `maxBytes`.
namespace WebRequest {

// A valid http or https address with a host.
bool isWebAddress(const QUrl& url);
// Starts a GET; the reply belongs to the caller.
QNetworkReply* get(QNetworkAccessManager& network, const QUrl& url, qint64 maxBytes,
                   const QByteArray& userAgent = {}, int timeoutMs = 15000);
// The body of a finished reply, or nothing when it failed or was cut off.
QByteArray body(QNetworkReply* reply, qint64 maxBytes);
// What a finished reply of `get` brought, also when it failed (an error
// page): the reply's own read() finds none of it.
QByteArray received(QNetworkReply* reply, qint64 maxBytes);

}  // namespace WebRequest
