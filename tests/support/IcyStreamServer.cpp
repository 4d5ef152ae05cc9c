/*
 * Serves one audio buffer over HTTP on a loopback port the system picks, and makes test tones by
 * running sox. The title block is built once; each connection then gathers its request until the
 * headers end, gets the whole response and is closed.
 */
#include "support/IcyStreamServer.h"

#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>

IcyStreamServer::IcyStreamServer(QByteArray audio, QByteArray contentType, QString title)
    : m_audio(std::move(audio)), m_contentType(std::move(contentType)) {
    const QByteArray text = "StreamTitle='" + title.toUtf8() + "';";
    // The leading byte counts units of 16 bytes. The title "Song" makes 19 bytes of text, so 2
    // units, 13 zero bytes of padding and 33 bytes in all.
    const qsizetype blocks = (text.size() + 15) / 16;
    m_metadata = char(blocks) + text + QByteArray(blocks * 16 - text.size(), '\0');
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl IcyStreamServer::url() const {
    return QUrl(QString("http://127.0.0.1:%1/stream").arg(m_server.serverPort()));
}

void IcyStreamServer::serve(QTcpSocket* socket) {
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    if (!request.contains("\r\n\r\n")) {
        socket->setProperty("request", request);
        return;
    }
    const bool icy = request.toLower().contains("icy-metadata: 1");
    QByteArray out = "HTTP/1.0 200 OK\r\nContent-Type: " + m_contentType + "\r\n";
    if (icy) out += "icy-metaint: " + QByteArray::number(kMetaInterval) + "\r\n";
    out += "\r\n";
    for (qsizetype at = 0; at < m_audio.size(); at += kMetaInterval) {
        const QByteArray chunk = m_audio.mid(at, kMetaInterval);
        out += chunk;
        // A client expects a block only after a full interval: 5000 bytes of audio get one after
        // byte 4096 and none after the last 904.
        if (icy && chunk.size() == kMetaInterval) out += m_metadata;
    }
    socket->write(out);
    // Closes only once the pending bytes are written.
    socket->disconnectFromHost();
}

QByteArray toneFile(const QString& format, int seconds) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tone." + format);
    QProcess sox;
    sox.start("sox", {"-n", "-r", "44100", "-c", "1", path, "synth", QString::number(seconds),
                      "sine", "440"});
    if (!sox.waitForFinished(30000) || sox.exitCode() != 0) return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
