#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>

class QUdpSocket;

// Ardour's OSC control surface, reached only on 127.0.0.1 at Ardour's
// default port and only while the user has turned the link on
// ("musicians.ardourOsc"). Commands go as argument-less OSC messages.
class ArdourOsc : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 kDefaultPort = 3819;

    explicit ArdourOsc(QObject* parent = nullptr, quint16 port = kDefaultPort);
    ~ArdourOsc() override;

    // The OSC address of a command of the arranging workstation's table
    // ("lp.play" is "/toggle_roll"); none for a command OSC does not carry.
    static std::optional<QString> addressOf(const QString& commandId);
    // One OSC message without arguments: the address and the type tag ",",
    // each closed by a zero and padded to four bytes.
    static QByteArray message(const QString& address);

    // Sends the command when the link is on and OSC carries it.
    bool send(const QString& commandId);

private:
    QUdpSocket* m_socket;
    const quint16 m_port;
};
