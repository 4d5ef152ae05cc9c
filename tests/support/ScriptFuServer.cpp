/*
 * Accepts connections on a thread with its own event loop, collects each request until it is
 * whole, records the expression and sends what the answer callback returns. The constructor and
 * run() meet at a semaphore, and a mutex guards the recorded expressions.
 */
#include "support/ScriptFuServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

ScriptFuServer::ScriptFuServer(Answer answer) : m_answer(std::move(answer)) {
    start();
    // Blocks until run() has stored the port.
    m_listening.acquire();
}

ScriptFuServer::~ScriptFuServer() {
    quit();
    wait();
}

QStringList ScriptFuServer::expressions() const {
    QMutexLocker lock(&m_mutex);
    return m_expressions;
}

void ScriptFuServer::run() {
    // Created here so that its sockets and handlers belong to this thread.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // Peeking leaves a partial request buffered for the next readyRead.
                const QByteArray bytes = socket->peek(socket->bytesAvailable());
                if (bytes.size() < 3) return;
                // Bytes 1 and 44 give 300, so 303 bytes must arrive.
                const int length = (quint8(bytes[1]) << 8) | quint8(bytes[2]);
                if (bytes.size() < 3 + length) return;
                socket->readAll();
                const QString expression = QString::fromUtf8(bytes.mid(3, length));
                {
                    // Released before the callback runs, which may therefore call expressions().
                    QMutexLocker lock(&m_mutex);
                    m_expressions.append(expression);
                }
                const Reply reply = m_answer(expression);
                if (reply.silent) return;
                if (!reply.raw.isEmpty()) {
                    socket->write(reply.raw);
                } else {
                    QByteArray framed;
                    framed.append('G');
                    framed.append(char(reply.error ? 1 : 0));
                    framed.append(char((reply.text.size() >> 8) & 0xFF));
                    framed.append(char(reply.text.size() & 0xFF));
                    framed.append(reply.text);
                    socket->write(framed);
                }
                // Closes once pending bytes are written.
                socket->disconnectFromHost();
            });
        }
    });
    m_port = server.serverPort();
    m_listening.release();
    exec();
}
