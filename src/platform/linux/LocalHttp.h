#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <optional>

#include "platform/PendingText.h"

class QNetworkReply;

// Requests to services on this machine only: the address must name this
// machine, no proxy is asked (a proxy would see every text), redirects are
// not followed, and every reply is capped in size and time.
namespace LocalHttp {

struct Limits {
    int totalMs;  // the whole reply, from the request to its last byte
    qint64 maxBytes;
};

// The address with `path` put after its own path ("http://h:1/x" + "/api").
QUrl endpoint(const QUrl& address, const QString& path);
QNetworkAccessManager* makeNetwork(QObject* parent);

// The body of one local request, read as it arrives. Subclasses take the
// bytes in `consume` and report through PendingText. A reply over its size or
// past its time fails.
class PendingReply : public PendingText {
    Q_OBJECT
public:
    PendingReply(QNetworkReply* reply, Limits limits);
    ~PendingReply() override;

protected:
    // Bytes as they arrive; may finish the pending text early.
    virtual void consume(const QByteArray& bytes) = 0;
    // The body has ended without an error.
    virtual void complete() = 0;
    void abort() override;

private:
    void read();
    void done();

    QNetworkReply* m_reply;
    Limits m_limits;
    qint64 m_received = 0;
    QTimer m_deadline;
};

// A pending text that fails at once (on the next turn of the event loop):
// for an address that may not be asked.
PendingText* refused();

// Whole JSON replies: `done` gets the document, or none on any failure.
void getJson(QNetworkAccessManager& network, const QUrl& url, Limits limits, QObject* context,
             std::function<void(std::optional<QJsonDocument>)> done);
QNetworkReply* postJson(QNetworkAccessManager& network, const QUrl& url, const QJsonDocument& body);

}  // namespace LocalHttp
