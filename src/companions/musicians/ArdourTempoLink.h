#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

#include "companions/musicians/WorkstationControls.h"

// The session tempo of a running Ardour through its WebSockets control
// surface, reached only on 127.0.0.1 and only while the user has turned the
// link to Ardour's surfaces on ("musicians.ardourOsc"). The surface tells a
// client that connects the state of every node, the tempo
// ("transport_tempo") among them, and sets the tempo a client sends. Each call makes a connection
// of its own and waits for it at most `timeout`: never on the main thread. Ardour keeps no key
// signature: there is none to read.
class ArdourTempoLink : public WorkstationControls {
public:
    static constexpr quint16 kDefaultPort = 3818;

    explicit ArdourTempoLink(quint16 port = kDefaultPort, double timeout = 0.5);

    // The surface's messages: {"node": …, "addr": […], "val": […]}.
    static QByteArray tempoMessage(double bpm);
    // The tempo a message carries; none for every other node or a value
    // that is not a tempo.
    static std::optional<double> tempoOf(const QByteArray& message);

    std::optional<QVariant> tempoValue() override;
    // Ardour's tempo has no steps of its own: it takes any value at once.
    bool writesDirectly() const override { return true; }
    void incrementTempo() override {}
    void decrementTempo() override {}
    void writeTempo(double bpm) override;
    std::optional<QVariant> keySignature() override { return std::nullopt; }

private:
    // Connects, sends `message` when there is one, and waits for the tempo
    // the surface tells (after a send: the one sent, once it holds).
    std::optional<double> exchange(const std::optional<double>& sent);

    const quint16 m_port;
    const double m_timeout;
};
