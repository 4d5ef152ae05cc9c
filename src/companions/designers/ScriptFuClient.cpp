/*
 * Sends one Scheme expression over a fresh loopback TCP connection and turns the framed answer
 * into a Reply, or into nothing when the exchange fails. evaluate() sets up the handlers first and
 * connects last; incoming bytes pile up in a shared buffer that frameOf() judges after each read.
 * Success, failure and timeout all end in one closure that closes the socket and calls back.
 * unquoted() is a separate step for callers who want the plain text of a printed string.
 */
#include "companions/designers/ScriptFuClient.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <memory>
#include <utility>

#include "platform/Clock.h"
#include "platform/Platform.h"

namespace {

constexpr char kMagic = 'G';
constexpr int kMaxLength = 0xFFFF;
constexpr int kHeaderLength = 4;

// What the bytes received so far say: still short of a whole answer, not an
// answer at all, or the answer.
enum class Frame { Partial, Malformed, Whole };

// Needs the four header bytes to be there. The casts to quint8 keep bytes above 0x7F from turning
// negative: 0x01 0x2C gives 300.
int lengthOf(const QByteArray& frame) {
    return (quint8(frame.at(2)) << 8) | quint8(frame.at(3));
}

// The first byte is judged before the header is complete, so a wrong one ends the exchange at
// once. The header size must be checked before lengthOf() reads bytes 2 and 3. An announced length
// of 5 stays Partial until 9 bytes are in.
Frame frameOf(const QByteArray& received) {
    if (received.isEmpty()) return Frame::Partial;
    if (received.at(0) != kMagic) return Frame::Malformed;
    if (received.size() < kHeaderLength) return Frame::Partial;
    return received.size() < kHeaderLength + lengthOf(received) ? Frame::Partial : Frame::Whole;
}

}  // namespace

void ScriptFuClient::evaluate(quint16 port, const QString& expression, double timeout,
                              QObject* context, Answer done) {
    // The limit counts UTF-8 bytes, as the header does, not characters.
    const QByteArray body = expression.toUtf8();
    if (body.isEmpty() || body.size() > kMaxLength) {
        // Queued, so that `done` does not run before evaluate() has returned, even for this early
        // refusal.
        QMetaObject::invokeMethod(
            context, [done = std::move(done)] { done(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    auto* socket = new QTcpSocket;
    // Ends the exchange once, whichever comes first: the whole answer, a
    // malformed one, the server closing or failing, or the time running out.
    auto finish = [socket, receiver = QPointer<QObject>(context), done = std::move(done),
                   over = std::make_shared<bool>(false)](std::optional<Reply> reply) {
        // The flag is set before abort(), because abort() can emit disconnected and so enter this
        // closure again.
        if (std::exchange(*over, true)) return;
        socket->abort();
        // This runs inside the socket's own signals, so the socket must not be deleted on the
        // spot.
        socket->deleteLater();
        if (receiver) done(std::move(reply));
    };
    QObject::connect(socket, &QTcpSocket::connected, socket, [socket, body] {
        QByteArray request;
        request.append(kMagic);
        request.append(char((body.size() >> 8) & 0xFF));
        request.append(char(body.size() & 0xFF));
        request.append(body);
        socket->write(request);
    });
    auto received = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, received, finish] {
        // Never more than the longest answer the frame can announce; what
        // follows a whole answer is left unread.
        received->append(socket->read(kHeaderLength + kMaxLength - received->size()));
        switch (frameOf(*received)) {
            case Frame::Partial:
                return;
            case Frame::Malformed:
                return finish(std::nullopt);
            case Frame::Whole:
                return finish(
                    Reply{received->at(1) == 0,
                          QString::fromUtf8(received->sliced(kHeaderLength, lengthOf(*received)))});
        }
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [finish] { finish(std::nullopt); });
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket,
                     [finish] { finish(std::nullopt); });
    // One limit covers connecting, sending and waiting for the answer together.
    Platform::get<Clock>().after(timeout, socket, [finish] { finish(std::nullopt); });
    socket->connectToHost(QHostAddress(QHostAddress::LocalHost), port);
}

// Text without both quotes comes back unchanged, a lone quote included. An escape other than \n or
// \t yields the character after the backslash.
QString ScriptFuClient::unquoted(const QString& printed) {
    if (printed.size() < 2 || !printed.startsWith('"') || !printed.endsWith('"')) return printed;
    QString text;
    const QStringView inner = QStringView(printed).sliced(1, printed.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        QChar ch = inner[i];
        if (ch == '\\' && i + 1 < inner.size()) {
            // Stepping over the escaped character here keeps an escaped backslash followed by n
            // from being read as a line break.
            ch = inner[++i];
            if (ch == 'n')
                ch = '\n';
            else if (ch == 't')
                ch = '\t';
        }
        text.append(ch);
    }
    return text;
}
