#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

#include "companions/musicians/WorkstationControls.h"

// The session tempo of a running Ardour through its WebSockets control
// surface, reached only on 127.0.0.1 and only while the user has turned the
// link to Ardour's surfaces on ("musicians.ardourOsc"). The surface tells a
// client that connects the state of every node, the tempo
// ("transport_tempo") among them, and sets the tempo a client sends. Each call
// makes a connection of its own on the main thread and ends it after at most
// `timeout` on the platform clock. Ardour keeps no key signature: there is
// none to read.
class ArdourTempoLink : public WorkstationControls {
public:
    static constexpr quint16 kDefaultPort = 3818;

    explicit ArdourTempoLink(quint16 port = kDefaultPort, double timeout = 0.5);

    // The surface's messages: {"node": …, "addr": […], "val": […]}.
    static QByteArray tempoMessage(double bpm);
    // The tempo a message carries; none for every other node or a value
    // that is not a tempo.
    static std::optional<double> tempoOf(const QByteArray& message);

    void readTempo(QObject* context, TempoReply done) override;
    // Ardour's tempo has no steps of its own: it takes any value at once.
    bool writesDirectly() const override { return true; }
    void incrementTempo() override {}
    void decrementTempo() override {}
    void writeTempo(double bpm, QObject* context, std::function<void()> done) override;
    std::optional<QVariant> keySignature() override { return std::nullopt; }

private:
    // Connects, sends `message` when there is one, and tells `done` the tempo
    // the surface told (after a send: once the one sent holds), none when it
    // told none in time.
    void exchange(std::optional<double> sent, QObject* context,
                  std::function<void(std::optional<double>)> done) const;

    const quint16 m_port;
    const double m_timeout;
};
