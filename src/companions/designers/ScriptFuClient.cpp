#include "companions/designers/ScriptFuClient.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpSocket>

namespace {

constexpr char kMagic = 'G';
constexpr int kMaxLength = 0xFFFF;

// Reads exactly `count` bytes before the deadline.
std::optional<QByteArray> readExactly(QTcpSocket& socket, qsizetype count,
                                      const QDeadlineTimer& deadline) {
    QByteArray bytes;
    while (bytes.size() < count) {
        if (socket.bytesAvailable() == 0 &&
            !socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            return std::nullopt;
        bytes += socket.read(count - bytes.size());
        if (deadline.hasExpired() && bytes.size() < count) return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::optional<ScriptFuClient::Reply> ScriptFuClient::evaluate(quint16 port,
                                                              const QString& expression,
                                                              double timeout) {
    const QByteArray body = expression.toUtf8();
    if (body.isEmpty() || body.size() > kMaxLength) return std::nullopt;
    const QDeadlineTimer deadline(qint64(timeout * 1000));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    if (!socket.waitForConnected(int(std::max<qint64>(1, deadline.remainingTime()))))
        return std::nullopt;
    QByteArray request;
    request.append(kMagic);
    request.append(char((body.size() >> 8) & 0xFF));
    request.append(char(body.size() & 0xFF));
    request.append(body);
    socket.write(request);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime()))))
            return std::nullopt;

    const auto header = readExactly(socket, 4, deadline);
    if (!header || header->at(0) != kMagic) return std::nullopt;
    const int length = (quint8(header->at(2)) << 8) | quint8(header->at(3));
    const auto text = readExactly(socket, length, deadline);
    if (!text) return std::nullopt;
    return Reply{header->at(1) == 0, QString::fromUtf8(*text)};
}

QString ScriptFuClient::unquoted(const QString& printed) {
    if (printed.size() < 2 || !printed.startsWith('"') || !printed.endsWith('"')) return printed;
    QString text;
    const QStringView inner = QStringView(printed).sliced(1, printed.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        QChar ch = inner[i];
        if (ch == '\\' && i + 1 < inner.size()) {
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
