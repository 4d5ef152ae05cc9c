/*
 * Serves DICT clients from a thread with its own event loop, where the sockets live and the answer
 * function runs. The constructor waits on a semaphore until run() has stored the port, so port()
 * needs no lock. The recorded lines and the connection count are shared with the test's thread and
 * are guarded by the mutex.
 */
#include "support/DictServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

DictServer::DictServer(QByteArray greeting, Answer answer)
    : m_greeting(std::move(greeting)), m_answer(std::move(answer)) {
    start();
    m_listening.acquire();
}

DictServer::~DictServer() {
    quit();
    // run() and its handlers use the members, so the thread must end before they are destroyed.
    wait();
}

QList<QByteArray> DictServer::lines() const {
    QMutexLocker lock(&m_mutex);
    return m_lines;
}

int DictServer::connections() const {
    QMutexLocker lock(&m_mutex);
    return m_connections;
}

QByteArray DictServer::standardGreeting() {
    return "220 localhost dictd 1.12 <auth.mime> <1.2@localhost>\r\n";
}

QByteArray DictServer::found(const QList<QByteArray>& definitions) {
    QByteArray reply =
        "150 " + QByteArray::number(definitions.size()) + " definitions retrieved\r\n";
    for (const QByteArray& definition : definitions)
        reply += "151 \"word\" test \"Test Dictionary\"\r\n" + definition + "\r\n.\r\n";
    return reply + "250 ok [d/m/c = 1/0/10; 0.000r 0.000u 0.000s]\r\n";
}

void DictServer::run() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            {
                QMutexLocker lock(&m_mutex);
                ++m_connections;
            }
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // An unfinished line stays in the socket's buffer until its end arrives.
                while (socket->canReadLine()) {
                    QByteArray line = socket->readLine();
                    line.chop(line.endsWith("\r\n") ? 2 : 1);
                    {
                        QMutexLocker lock(&m_mutex);
                        m_lines.append(line);
                    }
                    // The line is recorded first, so a client that has its reply finds it in
                    // lines(). The lock is already released, so the answer function may call
                    // lines() itself.
                    if (const auto reply = m_answer(line)) socket->write(*reply);
                }
            });
            socket->write(m_greeting);
        }
    });
    m_port = server.serverPort();
    m_listening.release();
    exec();
}
