#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QUrl>

// A small HTTP/1.1 server on 127.0.0.1 for tests of web-service clients.
// Routes answer by path; every request is recorded.
class LoopbackHttpServer : public QObject {
    Q_OBJECT
public:
    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
    };
    struct Request {
        QByteArray method;
        QUrl url;  // path and query
        QHash<QByteArray, QByteArray> headers;
        QByteArray body;
    };

    LoopbackHttpServer();
    QUrl baseUrl() const;
    void route(const QString& path, Response response);

    QList<Request> requests;

private:
    void serve(class QTcpSocket* socket);

    QTcpServer m_server;
    QHash<QString, Response> m_routes;
};
