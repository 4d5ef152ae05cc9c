#include "platform/linux/DictdDefinitions.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QStringList>
#include <QTcpSocket>

namespace {

// The protocol's lines are at most 1024 octets; a server sending longer
// ones is not speaking it.
constexpr qsizetype kMaxLine = 4096;
// Everything a look-up reads, greeting and status lines included.
constexpr qsizetype kMaxAnswer = 256 * 1024;
// Definitions are read until this many characters are in hand; the panel
// shows fewer.
constexpr qsizetype kEnoughText = 4000;
constexpr qsizetype kMaxWordBytes = 256;

// One conversation with the server, every read and write bounded by one
// deadline and every byte counted against the answer's limit.
class DictConnection {
public:
    DictConnection(quint16 port, double timeout) : m_deadline(qint64(timeout * 1000)) {
        m_socket.setReadBufferSize(kMaxAnswer);
        m_socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    }

    ~DictConnection() {
        if (m_socket.state() == QAbstractSocket::ConnectedState) {
            m_socket.write("QUIT\r\n");
            m_socket.waitForBytesWritten(0);
        }
        m_socket.abort();
    }

    // Connected, and the server greeted with 220.
    bool open() {
        if (!m_socket.waitForConnected(remaining())) return false;
        const auto banner = readLine();
        return banner && status(*banner) == 220;
    }

    bool send(const QByteArray& line) {
        m_socket.write(line);
        while (m_socket.bytesToWrite() > 0)
            if (!m_socket.waitForBytesWritten(remaining())) return false;
        return true;
    }

    // The next line without its line end; none when it does not come in
    // time, is too long, or the answer has grown past its limit.
    std::optional<QByteArray> readLine() {
        while (!m_socket.canReadLine()) {
            if (m_socket.bytesAvailable() >= kMaxLine || m_deadline.hasExpired() ||
                !m_socket.waitForReadyRead(remaining()))
                return std::nullopt;
        }
        QByteArray line = m_socket.readLine(kMaxLine + 1);
        m_received += line.size();
        if (!line.endsWith('\n') || m_received > kMaxAnswer) return std::nullopt;
        line.chop(line.endsWith("\r\n") ? 2 : 1);
        return line;
    }

    // The three-digit status code a line starts with, else -1.
    static int status(const QByteArray& line) {
        if (line.size() < 3 || (line.size() > 3 && line[3] != ' ')) return -1;
        bool ok = false;
        const int code = line.left(3).toInt(&ok);
        return ok && code >= 100 ? code : -1;
    }

private:
    int remaining() const { return int(std::max<qint64>(1, m_deadline.remainingTime())); }

    QTcpSocket m_socket;
    QDeadlineTimer m_deadline;
    qsizetype m_received = 0;
};

// Control characters a hostile server could send, other than line breaks
// and tabs, are dropped.
QString printable(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text)
        if (c == u'\n' || c == u'\t' || c.category() != QChar::Other_Control) clean.append(c);
    return clean;
}

}  // namespace

DictdDefinitions::DictdDefinitions(quint16 port, double timeout)
    : m_port(port), m_timeout(timeout) {}

bool DictdDefinitions::available() const {
    return DictConnection(m_port, m_timeout).open();
}

std::optional<QByteArray> DictdDefinitions::defineCommand(const QString& word) {
    const QByteArray bytes = word.toUtf8();
    if (bytes.isEmpty() || bytes.size() > kMaxWordBytes) return std::nullopt;
    QByteArray quoted;
    for (const char c : bytes) {
        // A line break would end the command and start another.
        if (quint8(c) < 0x20 || c == 0x7F) return std::nullopt;
        if (c == '"' || c == '\\') quoted.append('\\');
        quoted.append(c);
    }
    // "!" asks the databases in order and answers from the first that has
    // the word.
    return "DEFINE ! \"" + quoted + "\"\r\n";
}

std::optional<QString> DictdDefinitions::define(const QString& word) {
    const auto command = defineCommand(word);
    if (!command) return std::nullopt;
    DictConnection connection(m_port, m_timeout);
    if (!connection.open() || !connection.send(*command)) return std::nullopt;
    const auto found = connection.readLine();
    if (!found || DictConnection::status(*found) != 150) return std::nullopt;

    QStringList definitions;
    qsizetype characters = 0;
    // Each definition starts with a 151 line and ends with a line of one
    // full stop; the list ends with 250. Only whole definitions count,
    // unless enough text came before the end.
    while (characters < kEnoughText) {
        const auto heading = connection.readLine();
        if (!heading || DictConnection::status(*heading) != 151) break;
        QStringList lines;
        bool whole = false;
        while (characters < kEnoughText) {
            const auto line = connection.readLine();
            if (!line) break;
            if (*line == ".") {
                whole = true;
                break;
            }
            // A line starting with a full stop was sent with one more.
            const QString text = QString::fromUtf8(line->startsWith("..") ? line->mid(1) : *line);
            lines.append(text);
            characters += text.size() + 1;
        }
        if (!whole && characters < kEnoughText) break;
        const QString definition = printable(lines.join(u'\n')).trimmed();
        if (!definition.isEmpty()) definitions.append(definition);
    }
    if (definitions.isEmpty()) return std::nullopt;
    return definitions.join("\n\n");
}
