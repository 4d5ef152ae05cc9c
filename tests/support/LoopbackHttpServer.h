#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

class QWebSocketServer;

// A small HTTP/1.1 server on 127.0.0.1 for tests of web-service clients.
// Routes answer by path; every request is recorded.
class LoopbackHttpServer : public QObject {
    Q_OBJECT
public:
    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        // The body is only the beginning: the connection stays open for
        // send() and finish(), as a streaming or a slow server's would.
        bool held = false;
        // Sent as the "Location" header when not empty: a redirect's target.
        QByteArray location{};
        // The connection is closed after half the body, short of the length
        // announced, as by a server that went away.
        bool dropped = false;
    };
    struct Request {
        QByteArray method;
        QUrl url;  // path and query
        QHash<QByteArray, QByteArray> headers;
        QByteArray body;
    };

    // On a free port, or on `port` (a server that comes back where it was).
    explicit LoopbackHttpServer(quint16 port = 0);
    QUrl baseUrl() const;
    quint16 port() const { return m_server.serverPort(); }
    void route(const QString& path, Response response);
    // More of the held replies' bodies, and their end.
    void send(const QByteArray& more);
    void finish();
    // Requests to upgrade to a WebSocket go to `server` from now on.
    void acceptWebSockets(QWebSocketServer* server) { m_webSockets = server; }

    QList<Request> requests;

signals:
    // A request has come, before its route is looked up: a slot may change
    // the routes it is answered from.
    void received(const LoopbackHttpServer::Request& request);

private:
    void serve(QTcpSocket* socket);

    QTcpServer m_server;
    QHash<QString, Response> m_routes;
    QList<QPointer<QTcpSocket>> m_held;
    QWebSocketServer* m_webSockets = nullptr;
};
