/*
 * Maps command ids to OSC addresses and sends them as single UDP datagrams to the local machine.
 * send() looks up the address first, then the user's setting, and reads that setting anew each
 * time, so switching the link needs no restart.
 */
#include "companions/musicians/ArdourOsc.h"

#include <QHash>
#include <QHostAddress>
#include <QUdpSocket>

#include "core/Settings.h"

namespace {

QByteArray padded(QByteArray text) {
    // The closing zero is added even when the length already divides by four: the 12 characters of
    // "/toggle_roll" become 16 bytes, and "," becomes 4.
    text.append('\0');
    while (text.size() % 4 != 0) text.append('\0');
    return text;
}

}  // namespace

ArdourOsc::ArdourOsc(QObject* parent, quint16 port)
    : QObject(parent), m_socket(new QUdpSocket(this)), m_port(port) {}

ArdourOsc::~ArdourOsc() = default;

std::optional<QString> ArdourOsc::addressOf(const QString& commandId) {
    static const QHash<QString, QString> addresses = {
        {"lp.play", "/toggle_roll"},  {"lp.record", "/rec_enable_toggle"},
        {"lp.cycle", "/loop_toggle"}, {"lp.click", "/toggle_click"},
        {"lp.home", "/goto_start"},   {"lp.rewind", "/rewind"},
        {"lp.forward", "/ffwd"},      {"lp.marker", "/add_marker"},
        {"lp.undo", "/undo"},         {"lp.redo", "/redo"},
        {"lp.save", "/save_state"},
    };
    const auto it = addresses.constFind(commandId);
    if (it == addresses.constEnd()) return std::nullopt;
    return *it;
}

QByteArray ArdourOsc::message(const QString& address) {
    return padded(address.toLatin1()) + padded(",");
}

bool ArdourOsc::send(const QString& commandId) {
    const auto address = addressOf(commandId);
    if (!address || !Settings::musiciansArdourOsc.value()) return false;
    // True means the datagram was handed to the socket; UDP does not tell whether anyone received
    // it.
    return m_socket->writeDatagram(message(*address), QHostAddress::LocalHost, m_port) > 0;
}
