#include "companions/musicians/ArdourTempoLink.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QWebSocket>
#include <cmath>

namespace {

const QString kTempoNode = "transport_tempo";
// The surface sends every node's state on connecting, meters and clocks
// among them: no single message is anywhere near this.
constexpr qint64 kMaxMessageBytes = 64 * 1024;
// A tempo the surface could mean; anything else is not taken.
constexpr double kLowestTempo = 1;
constexpr double kHighestTempo = 1000;

}  // namespace

ArdourTempoLink::ArdourTempoLink(quint16 port, double timeout) : m_port(port), m_timeout(timeout) {}

QByteArray ArdourTempoLink::tempoMessage(double bpm) {
    return QJsonDocument(
               QJsonObject{{"node", kTempoNode}, {"addr", QJsonArray{}}, {"val", QJsonArray{bpm}}})
        .toJson(QJsonDocument::Compact);
}

std::optional<double> ArdourTempoLink::tempoOf(const QByteArray& message) {
    const QJsonObject object = QJsonDocument::fromJson(message).object();
    if (object.value("node").toString() != kTempoNode) return std::nullopt;
    const QJsonValue value = object.value("val").toArray().first();
    if (!value.isDouble()) return std::nullopt;
    const double bpm = value.toDouble();
    if (!std::isfinite(bpm) || bpm < kLowestTempo || bpm > kHighestTempo) return std::nullopt;
    // Ardour keeps tempos in its own clock units: 97 comes back as 97.0000002.
    return std::round(bpm * 1000) / 1000;
}

std::optional<QVariant> ArdourTempoLink::tempoValue() {
    const auto bpm = exchange(std::nullopt);
    return bpm ? std::optional(QVariant(*bpm)) : std::nullopt;
}

void ArdourTempoLink::writeTempo(double bpm) {
    exchange(bpm);
}

std::optional<double> ArdourTempoLink::exchange(const std::optional<double>& sent) {
    QWebSocket socket;
    socket.setMaxAllowedIncomingMessageSize(kMaxMessageBytes);
    socket.setMaxAllowedIncomingFrameSize(kMaxMessageBytes);
    QEventLoop loop;
    std::optional<double> told;
    QObject::connect(&socket, &QWebSocket::connected, &loop, [&] {
        if (sent) socket.sendTextMessage(QString::fromUtf8(tempoMessage(*sent)));
    });
    QObject::connect(&socket, &QWebSocket::textMessageReceived, &loop, [&](const QString& text) {
        const auto bpm = tempoOf(text.toUtf8());
        if (!bpm) return;
        told = bpm;
        // After a send, the state told on connecting may still be the old one.
        if (!sent || std::abs(*bpm - *sent) < 0.01) loop.quit();
    });
    QObject::connect(&socket, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
    QTimer::singleShot(int(m_timeout * 1000), &loop, &QEventLoop::quit);
    socket.open(QUrl(QString("ws://127.0.0.1:%1").arg(m_port)));
    loop.exec();
    socket.abort();
    return told;
}
