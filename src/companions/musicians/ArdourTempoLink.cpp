#include "companions/musicians/ArdourTempoLink.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QWebSocket>
#include <cmath>

#include "platform/Clock.h"
#include "platform/Platform.h"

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

void ArdourTempoLink::readTempo(QObject* context, TempoReply done) {
    exchange(std::nullopt, context, [done = std::move(done)](std::optional<double> bpm) {
        done(bpm ? std::optional(QVariant(*bpm)) : std::nullopt);
    });
}

void ArdourTempoLink::writeTempo(double bpm, QObject* context, std::function<void()> done) {
    exchange(bpm, context, [done = std::move(done)](std::optional<double>) {
        if (done) done();
    });
}

void ArdourTempoLink::exchange(std::optional<double> sent, QObject* context,
                               std::function<void(std::optional<double>)> done) const {
    auto* socket = new QWebSocket;
    socket->setMaxAllowedIncomingMessageSize(kMaxMessageBytes);
    socket->setMaxAllowedIncomingFrameSize(kMaxMessageBytes);
    auto told = std::make_shared<std::optional<double>>();
    // Ends the exchange once, whichever comes first: the tempo awaited, the
    // surface closing or failing, or the time running out.
    auto finish = [socket, told, receiver = QPointer<QObject>(context), done = std::move(done),
                   over = std::make_shared<bool>(false)] {
        if (std::exchange(*over, true)) return;
        socket->abort();
        socket->deleteLater();
        if (receiver) done(*told);
    };
    QObject::connect(socket, &QWebSocket::connected, socket, [socket, sent] {
        if (sent) socket->sendTextMessage(QString::fromUtf8(tempoMessage(*sent)));
    });
    QObject::connect(socket, &QWebSocket::textMessageReceived, socket,
                     [told, sent, finish](const QString& text) {
                         const auto bpm = tempoOf(text.toUtf8());
                         if (!bpm) return;
                         *told = bpm;
                         // After a send, the state told on connecting may
                         // still be the old one.
                         if (!sent || std::abs(*bpm - *sent) < 0.01) finish();
                     });
    QObject::connect(socket, &QWebSocket::disconnected, socket, finish);
    QObject::connect(socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error),
                     socket, finish);
    Platform::get<Clock>().after(m_timeout, socket, finish);
    socket->open(QUrl(QString("ws://127.0.0.1:%1").arg(m_port)));
}
