/*
 * Makes the HTTP requests to local services and bounds each reply in time and size. PendingReply
 * drives a request: read() passes body bytes to the subclass as they arrive, done() judges the
 * ending, and a timer fails whatever takes too long. getJson() builds on it by collecting the body
 * and parsing it once whole, while postJson() returns the bare network reply for the caller to
 * wrap.
 */
#include "platform/linux/LocalHttp.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>

#include "platform/BoundedReply.h"

namespace LocalHttp {

QUrl endpoint(const QUrl& address, const QString& path) {
    QUrl url = address;
    // Trailing slashes go first, as `path` brings its own: "/x/" and "/languages" give
    // "/x/languages", not "/x//languages".
    QString base = url.path();
    while (base.endsWith('/')) base.chop(1);
    url.setPath(base + path);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QNetworkAccessManager* makeNetwork(QObject* parent) {
    auto* network = new QNetworkAccessManager(parent);
    network->setProxy(QNetworkProxy::NoProxy);
    network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    return network;
}

PendingReply::PendingReply(QNetworkReply* reply, Limits limits) : m_reply(reply), m_limits(limits) {
    m_reply->setParent(this);
    BoundedReply::limitBody(m_reply, m_limits.maxBytes);
    connect(m_reply, &QNetworkReply::readyRead, this, &PendingReply::read);
    connect(m_reply, &QNetworkReply::finished, this, &PendingReply::done);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { fail(Failure::Failed); });
    m_deadline.start(m_limits.totalMs);
}

PendingReply::~PendingReply() {
    // abort() emits finished, which would call done() on an object whose subclass part is already
    // destroyed; hence the disconnect comes first.
    m_reply->disconnect(this);
    m_reply->abort();
}

void PendingReply::abort() {
    m_deadline.stop();
    m_reply->disconnect(this);
    m_reply->abort();
}

void PendingReply::read() {
    const QByteArray bytes = m_reply->readAll();
    m_received += bytes.size();
    // Bytes of an error page count towards the limit too, as they are added before the status is
    // looked at.
    if (m_received > m_limits.maxBytes) return fail(Failure::Failed);
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300) return;  // an error page: judged when it ends
    consume(bytes);
}

void PendingReply::done() {
    m_deadline.stop();
    if (isFinished()) return;
    const auto error = m_reply->error();
    // Unavailable means that no server answered at all; every other error is a plain failure.
    if (error == QNetworkReply::ConnectionRefusedError || error == QNetworkReply::HostNotFoundError)
        return fail(Failure::Unavailable);
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Redirects are not followed, so a 302 can end without a network error and is caught by its
    // status.
    if (error != QNetworkReply::NoError || status >= 300) return fail(Failure::Failed);
    // Takes bytes that have not been read yet, so complete() sees the whole body. This may itself
    // finish the text, hence the second check.
    read();
    if (!isFinished()) complete();
}

namespace {

class Refused : public PendingText {
public:
    Refused() {
        QMetaObject::invokeMethod(
            this, [this] { fail(Failure::Unavailable); }, Qt::QueuedConnection);
    }
};

class JsonReply : public PendingReply {
public:
    using PendingReply::PendingReply;
    QByteArray body;

protected:
    void consume(const QByteArray& bytes) override { body += bytes; }
    // The text stays empty: getJson() takes the result from `body`.
    void complete() override { succeed({}); }
};

}  // namespace

PendingText* refused() {
    return new Refused;
}

void getJson(QNetworkAccessManager& network, const QUrl& url, Limits limits, QObject* context,
             std::function<void(std::optional<QJsonDocument>)> done) {
    QNetworkRequest request(url);
    auto* reply = new JsonReply(network.get(request), limits);
    QPointer<QObject> guard(context);
    QObject::connect(reply, &PendingText::finished, reply, [reply, guard, done] {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(reply->body, &error);
        reply->deleteLater();
        // The request runs on after its context is destroyed, but its result is then dropped. The
        // reply deletes itself in either case.
        if (!guard) return;
        if (error.error != QJsonParseError::NoError) return done(std::nullopt);
        done(document);
    });
    QObject::connect(reply, &PendingText::failed, reply, [reply, guard, done] {
        reply->deleteLater();
        if (guard) done(std::nullopt);
    });
}

QNetworkReply* postJson(QNetworkAccessManager& network, const QUrl& url,
                        const QJsonDocument& body) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    return network.post(request, body.toJson(QJsonDocument::Compact));
}

}  // namespace LocalHttp
