#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QUrl>

// An internet radio on 127.0.0.1 for tests of the stream player: it answers
// every request with `audio` and, when the client asks for ICY metadata, a
// "StreamTitle" block after every kMetaInterval bytes.
class IcyStreamServer : public QObject {
    Q_OBJECT
public:
    static constexpr int kMetaInterval = 4096;

    IcyStreamServer(QByteArray audio, QByteArray contentType, QString title);
    QUrl url() const;

private:
    void serve(class QTcpSocket* socket);

    QTcpServer m_server;
    QByteArray m_audio;
    QByteArray m_contentType;
    QByteArray m_metadata;
};

// Seconds of a sine tone in a format sox writes ("ogg", "mp3" …); empty when
// sox fails.
QByteArray toneFile(const QString& format, int seconds);
