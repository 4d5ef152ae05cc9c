/*
 * Answers HTTP requests on the loopback address from a table of prepared replies keyed by path. A
 * socket's incoming bytes lead to serve(), which gathers them until head and body are complete,
 * records and announces the request, then writes the reply. An ordinary reply closes its
 * connection; a held one parks its socket in a list that send() writes to and finish() closes and
 * empties. Once a WebSocket server is set, upgrade requests are passed to it instead.
 */
#include "support/LoopbackHttpServer.h"

#include <QTcpSocket>
#include <QWebSocketServer>

LoopbackHttpServer::LoopbackHttpServer(quint16 port) {
    m_server.listen(QHostAddress::LocalHost, port);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl LoopbackHttpServer::baseUrl() const {
    return QUrl(QString("http://127.0.0.1:%1").arg(m_server.serverPort()));
}

void LoopbackHttpServer::route(const QString& path, Response response) {
    m_routes.insert(path, std::move(response));
}

void LoopbackHttpServer::serve(QTcpSocket* socket) {
    if (m_webSockets) {
        // Peeking leaves the handshake in the socket, since the WebSocket server has to read it
        // itself. Until the blank line has come, the request's kind is unknown and the next
        // readyRead looks again.
        const QByteArray head = socket->peek(64 * 1024);
        if (!head.contains("\r\n\r\n")) return;
        if (head.toLower().contains("\r\nupgrade: websocket")) {
            // Ends the readyRead connection to serve(), which would otherwise swallow the
            // WebSocket's frames.
            socket->disconnect(this);
            m_webSockets->handleConnection(socket);
            return;
        }
    }
    // A request may arrive in pieces, so what came earlier waits in a property of the socket and
    // each connection keeps its own.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        socket->setProperty("buffer", buffer);
        return;
    }
    Request request;
    // Splitting at the line feed leaves a carriage return on the lines; trimmed() takes it off.
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.url = QUrl::fromEncoded(first.value(1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    // Without the header the value is empty and converts to 0, so the request is complete at its
    // blank line. With the blank line at 50 and a length of 10, 64 bytes are needed.
    const qsizetype length = request.headers.value("content-length").toLongLong();
    if (buffer.size() < end + 4 + length) {
        socket->setProperty("buffer", buffer);
        return;
    }
    request.body = buffer.mid(end + 4, length);
    socket->setProperty("buffer", QByteArray());
    requests.append(request);
    emit received(request);

    const auto it = m_routes.constFind(request.url.path());
    const Response response =
        it == m_routes.constEnd() ? Response{404, "not found", "text/plain"} : *it;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " X\r\n";
    out += "Content-Type: " + response.contentType + "\r\n";
    if (!response.location.isEmpty()) out += "Location: " + response.location + "\r\n";
    // With no length announced, the client takes the end of the connection for the end of the
    // body, which leaves room for send().
    if (!response.held)
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    // For a dropped body of 10 bytes the header above announces 10 and 5 are sent.
    out += "Connection: close\r\n\r\n" +
           (response.dropped ? response.body.left(response.body.size() / 2) : response.body);
    socket->write(out);
    if (response.held) {
        socket->flush();
        m_held.append(socket);
        return;
    }
    socket->disconnectFromHost();
}

void LoopbackHttpServer::send(const QByteArray& more) {
    for (const auto& socket : m_held) {
        // The pointer turns null once the client has gone and the socket is deleted.
        if (!socket) continue;
        socket->write(more);
        socket->flush();
    }
}

void LoopbackHttpServer::finish() {
    for (const auto& socket : m_held)
        if (socket) socket->disconnectFromHost();
    m_held.clear();
}
