#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

// A PulseAudio daemon of the test's own, on a socket in a temporary folder,
// with an output "out" (a null sink, whose monitor is "out.monitor") and an
// input "mic" (a null source). Clients of this process reach it through
// PULSE_SERVER, which the constructor sets.
class PulseAudioServer {
public:
    PulseAudioServer();
    ~PulseAudioServer();

    bool isRunning() const { return m_running; }

    // Starts a client that records from `source` until the server goes.
    qint64 startRecorder(const QString& source);
    // Starts a client that plays silence to `sink` until the server goes.
    qint64 startPlayer(const QString& sink);
    // Starts a client that plays a 1 kHz sine at half scale to `sink` for
    // ten seconds.
    qint64 startTone(const QString& sink);
    // Runs pactl with `args` against this server; true on success.
    bool pactl(const QStringList& args);
    // The same, with what pactl printed; none on failure.
    std::optional<QString> pactlOutput(const QStringList& args);

private:
    qint64 startClient(const QStringList& args, const QString& input);

    QTemporaryDir m_dir;
    QProcess m_daemon;
    QList<QProcess*> m_clients;
    bool m_running = false;
};
