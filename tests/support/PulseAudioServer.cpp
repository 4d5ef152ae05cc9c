/*
 * Runs a private daemon and the pacat and pactl processes that talk to it. The constructor starts
 * the daemon, points PULSE_SERVER at its socket and waits until a pactl call succeeds; pacat and
 * pactl then find it through the inherited environment. The client starters share startClient,
 * which keeps each process until the destructor ends it and returns its process id, or 0 on
 * failure.
 */
#include "support/PulseAudioServer.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <cmath>

#include "support/ChildProcesses.h"
#include "support/PrivateBus.h"

PulseAudioServer::PulseAudioServer() {
    const QString socket = m_dir.filePath("native");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Keep the daemon away from the user's configuration and runtime folder.
    env.insert("HOME", m_dir.path());
    env.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
    env.insert("PULSE_RUNTIME_PATH", m_dir.filePath("runtime"));
    env.insert("PULSE_STATE_PATH", m_dir.filePath("state"));
    env.insert("DBUS_SESSION_BUS_ADDRESS", PrivateBus::kNone);
    m_daemon.setProcessEnvironment(env);
    m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_daemon.setStandardOutputFile(QProcess::nullDevice());
    m_daemon.start("pulseaudio",
                   {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
                    "--use-pid-file=no", "--log-level=error", "-L",
                    "module-native-protocol-unix socket=" + socket + " auth-anonymous=1", "-L",
                    "module-null-sink sink_name=out", "-L", "module-null-source source_name=mic"});
    if (!m_daemon.waitForStarted()) return;
    // Set before the wait below, because the pactl run there inherits it.
    qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
    // The socket is checked first, so no pactl starts before there is something to connect to.
    m_running =
        QTest::qWaitFor([&] { return QFileInfo::exists(socket) && pactl({"info"}); }, 10000);
}

PulseAudioServer::~PulseAudioServer() {
    for (QProcess* client : m_clients) {
        ChildProcesses::end(*client);
        delete client;
    }
    ChildProcesses::end(m_daemon);
}

qint64 PulseAudioServer::startClient(const QStringList& args, const QString& input) {
    auto* client = new QProcess;
    if (!input.isEmpty()) client->setStandardInputFile(input);
    client->setStandardOutputFile(QProcess::nullDevice());
    client->setStandardErrorFile(QProcess::nullDevice());
    client->start("pacat", args);
    // Kept before the wait, so the destructor also deletes a client that failed to start.
    m_clients.append(client);
    return client->waitForStarted() ? client->processId() : 0;
}

qint64 PulseAudioServer::startRecorder(const QString& source) {
    return startClient({"--record", "--device=" + source}, {});
}

qint64 PulseAudioServer::startPlayer(const QString& sink) {
    // /dev/zero never ends, and zero samples are silence.
    return startClient({"--playback", "--device=" + sink}, "/dev/zero");
}

qint64 PulseAudioServer::startTone(const QString& sink) {
    // Ten seconds of 16-bit stereo at 48 kHz: longer than a test waits.
    constexpr int kRate = 48000;
    QByteArray samples;
    QDataStream out(&samples, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    for (int frame = 0; frame < 10 * kRate; ++frame) {
        // One period is 48 frames: frame 12 gives sin(pi/2) = 1, so 16383, half of the 16-bit peak
        // of 32767.
        const auto value = qint16(std::lround(16383 * std::sin(2 * M_PI * 1000 * frame / kRate)));
        out << value << value;
    }
    QFile file(m_dir.filePath("tone.raw"));
    if (!file.open(QIODevice::WriteOnly) || file.write(samples) != samples.size()) return 0;
    // Closing flushes the samples before pacat opens the file.
    file.close();
    return startClient(
        {"--playback", "--device=" + sink, "--format=s16le", "--rate=48000", "--channels=2"},
        file.fileName());
}

bool PulseAudioServer::pactl(const QStringList& args) {
    return pactlOutput(args).has_value();
}

std::optional<QString> PulseAudioServer::pactlOutput(const QStringList& args) {
    QProcess p;
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start("pactl", args);
    // A pactl that cannot start or outlasts the default wait fails here, before its exit status is
    // looked at.
    if (!p.waitForFinished() || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}
