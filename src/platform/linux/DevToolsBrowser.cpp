#include "platform/linux/DevToolsBrowser.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QWebSocket>
#include <algorithm>

namespace {

using Status = BrowserAutomation::Status;

// The page list of a browser with many tabs stays far below this; a page
// value (the page's text) is capped by the caller's script as well.
constexpr qint64 kMaxListBytes = 4 * 1024 * 1024;
constexpr qint64 kMaxMessageBytes = 8 * 1024 * 1024;
// Pages asked whether they are on show before the first is taken.
constexpr int kMaxProbed = 12;
// Pause between two looks at the page list while a closed tab leaves it.
constexpr unsigned long kCloseRecheckMs = 20;

struct Target {
    QString id;
    QString title;
    QString url;
};

// One request's answer: the status, and the body of a reply that came.
struct HttpReply {
    Status status = Status::Failed;
    QByteArray body;
};

int remainingMs(const QDeadlineTimer& deadline) {
    return int(std::max<qint64>(1, deadline.remainingTime()));
}

bool isTargetId(const QString& id) {
    static const QRegularExpression pattern("^[A-Za-z0-9_-]{1,128}$");
    return pattern.match(id).hasMatch();
}

// A request on the port of this machine. A port where nothing listens is a
// link that is not there; a port that answers badly or late is a failure.
HttpReply request(const char* method, quint16 port, const QString& path,
                  const QDeadlineTimer& deadline) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    if (!socket.waitForConnected(remainingMs(deadline)))
        return {socket.error() == QAbstractSocket::ConnectionRefusedError ? Status::Unavailable
                                                                          : Status::Failed,
                {}};
    // One pass of arg(): the path's own escapes ("%2F") are no place markers.
    socket.write(QString("%1 %2 HTTP/1.1\r\nHost: 127.0.0.1:%3\r\nContent-Length: 0\r\n"
                         "Connection: close\r\n\r\n")
                     .arg(QLatin1String(method), path, QString::number(port))
                     .toLatin1());
    QByteArray data;
    qint64 wanted = -1;  // the whole reply's length, once the head tells it
    while (true) {
        if (wanted >= 0 && data.size() >= wanted) break;
        if (!socket.bytesAvailable() && !socket.waitForReadyRead(remainingMs(deadline))) {
            if (socket.state() == QAbstractSocket::UnconnectedState) break;
            return {};
        }
        data += socket.readAll();
        if (data.size() > kMaxListBytes) return {};
        const qsizetype headEnd = data.indexOf("\r\n\r\n");
        if (wanted < 0 && headEnd >= 0) {
            static const QRegularExpression length("\\r\\ncontent-length:\\s*(\\d+)",
                                                   QRegularExpression::CaseInsensitiveOption);
            const auto match = length.match(QString::fromLatin1(data.left(headEnd)));
            if (match.hasMatch()) wanted = headEnd + 4 + match.captured(1).toLongLong();
        }
    }
    const qsizetype headEnd = data.indexOf("\r\n\r\n");
    if (headEnd < 0 || !data.startsWith("HTTP/1.")) return {};
    const QList<QByteArray> statusLine = data.left(data.indexOf("\r\n")).split(' ');
    if (statusLine.value(1) != "200") return {};
    return {Status::Done, data.mid(headEnd + 4, wanted >= 0 ? wanted - headEnd - 4 : -1)};
}

HttpReply get(quint16 port, const QString& path, const QDeadlineTimer& deadline) {
    return request("GET", port, path, deadline);
}

struct TargetList {
    Status status = Status::Failed;
    QList<Target> pages;
};

TargetList pages(quint16 port, const QDeadlineTimer& deadline) {
    const HttpReply reply = get(port, "/json/list", deadline);
    if (reply.status != Status::Done) return {reply.status, {}};
    const QJsonDocument document = QJsonDocument::fromJson(reply.body);
    if (!document.isArray()) return {};
    TargetList list{Status::Done, {}};
    for (const QJsonValue& value : document.array()) {
        const QJsonObject object = value.toObject();
        const QString id = object.value("id").toString();
        if (object.value("type").toString() != "page" || !isTargetId(id)) continue;
        list.pages.append({id, object.value("title").toString(), object.value("url").toString()});
    }
    return list;
}

struct Evaluation {
    Status status = Status::Failed;
    QJsonValue value;  // undefined for undefined and null
};

// Runtime.evaluate of an expression in a page, its value returned by value.
Evaluation evaluate(quint16 port, const QString& targetId, const QString& expression,
                    const QDeadlineTimer& deadline) {
    QWebSocket socket;
    socket.setMaxAllowedIncomingMessageSize(kMaxMessageBytes);
    socket.setMaxAllowedIncomingFrameSize(kMaxMessageBytes);
    QEventLoop loop;
    Evaluation result;
    const QJsonObject request{
        {"id", 1},
        {"method", "Runtime.evaluate"},
        {"params",
         QJsonObject{{"expression", expression}, {"returnByValue", true}, {"awaitPromise", true}}}};
    QObject::connect(&socket, &QWebSocket::connected, &loop, [&] {
        socket.sendTextMessage(
            QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact)));
    });
    QObject::connect(&socket, &QWebSocket::textMessageReceived, &loop, [&](const QString& text) {
        const QJsonObject answer = QJsonDocument::fromJson(text.toUtf8()).object();
        if (answer.value("id").toInt() != 1) return;  // an event, not the answer
        const QJsonObject outcome = answer.value("result").toObject();
        if (!answer.contains("error") && !outcome.contains("exceptionDetails") &&
            outcome.value("result").isObject()) {
            const QJsonObject value = outcome.value("result").toObject();
            result = {Status::Done, value.value("subtype").toString() == "null"
                                        ? QJsonValue(QJsonValue::Undefined)
                                        : value.value("value")};
        }
        loop.quit();
    });
    QObject::connect(&socket, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
    QTimer::singleShot(remainingMs(deadline), &loop, &QEventLoop::quit);
    socket.open(QUrl(QString("ws://127.0.0.1:%1/devtools/page/%2").arg(port).arg(targetId)));
    loop.exec();
    socket.abort();
    return result;
}

// The page on show: the first of the list whose document is visible, else
// the page used last.
struct Front {
    Status status = Status::Failed;
    Target page;
};

Front frontOf(quint16 port, const QDeadlineTimer& deadline) {
    const TargetList list = pages(port, deadline);
    if (list.status != Status::Done) return {list.status, {}};
    if (list.pages.isEmpty()) return {Status::Failed, {}};
    for (qsizetype i = 0; i < list.pages.size() && i < kMaxProbed; ++i) {
        const Evaluation state =
            evaluate(port, list.pages[i].id, "document.visibilityState", deadline);
        if (state.status == Status::Done && state.value.toString() == "visible")
            return {Status::Done, list.pages[i]};
    }
    return {Status::Done, list.pages.first()};
}

QDeadlineTimer deadlineOf(const BrowserTarget& target) {
    return QDeadlineTimer(qint64(target.timeout * 1000));
}

// The text of a value as a page script gives it: texts as they are, other
// values as JSON; none for undefined and null.
std::optional<QString> textOf(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::Undefined:
        case QJsonValue::Null:
            return std::nullopt;
        case QJsonValue::String:
            return value.toString();
        case QJsonValue::Bool:
            return value.toBool() ? QString("true") : QString("false");
        case QJsonValue::Double:
            return QString::fromUtf8(
                QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).chopped(1).mid(1));
        case QJsonValue::Array:
            return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
        case QJsonValue::Object:
            return QString::fromUtf8(
                QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    return std::nullopt;
}

// A call of a function's source with its arguments as a JSON literal: page
// values never become script text.
QString callExpression(const QString& function, const QJsonArray& arguments) {
    return "(" + function + ").apply(null, " +
           QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact)) + ")";
}

}  // namespace

BrowserAutomation::Result<BrowserAutomation::Page> DevToolsBrowser::frontPage(
    const BrowserTarget& target) {
    if (!target.devToolsPort) return {Status::Unavailable, {}};
    const Front front = frontOf(*target.devToolsPort, deadlineOf(target));
    if (front.status != Status::Done) return {front.status, {}};
    return {Status::Done, Page{front.page.url, front.page.title}};
}

BrowserAutomation::Result<QString> DevToolsBrowser::pageText(const BrowserTarget& target,
                                                             qsizetype maxChars) {
    const auto text = callFunction(
        target, "function(max){var b=document.body;return b?b.innerText.slice(0,max):''}",
        QJsonArray{double(maxChars)});
    if (text.status != Status::Done) return {text.status, {}};
    return {Status::Done, text.value->value_or(QString()).left(maxChars)};
}

BrowserAutomation::Result<QList<BrowserAutomation::Tab>> DevToolsBrowser::tabs(
    const BrowserTarget& target) {
    if (!target.devToolsPort) return {Status::Unavailable, {}};
    const TargetList list = pages(*target.devToolsPort, deadlineOf(target));
    if (list.status != Status::Done) return {list.status, {}};
    QList<Tab> tabs;
    for (const Target& page : list.pages)
        tabs.append({1, int(tabs.size()) + 1, page.title, page.url, page.id});
    return {Status::Done, tabs};
}

BrowserAutomation::Status DevToolsBrowser::activateTab(const BrowserTarget& target,
                                                       const Tab& tab) {
    if (!target.devToolsPort) return Status::Unavailable;
    if (!isTargetId(tab.handle)) return Status::Failed;
    return get(*target.devToolsPort, "/json/activate/" + tab.handle, deadlineOf(target)).status;
}

BrowserAutomation::Status DevToolsBrowser::closeTab(const BrowserTarget& target, const Tab& tab) {
    if (!target.devToolsPort) return Status::Unavailable;
    if (!isTargetId(tab.handle)) return Status::Failed;
    const QDeadlineTimer deadline = deadlineOf(target);
    const Status status = get(*target.devToolsPort, "/json/close/" + tab.handle, deadline).status;
    if (status != Status::Done) return status;
    // The browser confirms a close before the tab leaves its page list: wait
    // (within the request's time) until it has, so that the list read next
    // no longer holds it.
    while (!deadline.hasExpired()) {
        const TargetList list = pages(*target.devToolsPort, deadline);
        if (list.status != Status::Done ||
            std::none_of(list.pages.begin(), list.pages.end(),
                         [&tab](const Target& page) { return page.id == tab.handle; }))
            break;
        QThread::msleep(kCloseRecheckMs);
    }
    return Status::Done;
}

BrowserAutomation::Status DevToolsBrowser::openTab(const BrowserTarget& target, const QUrl& url) {
    if (!target.devToolsPort) return Status::Unavailable;
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https"))
        return Status::Failed;
    // The whole address is the query: encoded once more, so that its own
    // "&", "#" and spaces stay in it.
    const QByteArray address = QUrl::toPercentEncoding(url.toString(QUrl::FullyEncoded));
    const HttpReply reply =
        request("PUT", *target.devToolsPort, "/json/new?" + QString::fromLatin1(address),
                deadlineOf(target));
    if (reply.status != Status::Done) return reply.status;
    // The browser answers with the new tab.
    const QJsonObject tab = QJsonDocument::fromJson(reply.body).object();
    return isTargetId(tab.value("id").toString()) ? Status::Done : Status::Failed;
}

BrowserAutomation::Result<std::optional<QString>> DevToolsBrowser::callFunction(
    const BrowserTarget& target, const QString& function, const QJsonArray& arguments) {
    if (!target.devToolsPort) return {Status::Unavailable, {}};
    const QDeadlineTimer deadline = deadlineOf(target);
    const Front front = frontOf(*target.devToolsPort, deadline);
    if (front.status != Status::Done) return {front.status, {}};
    const Evaluation result = evaluate(*target.devToolsPort, front.page.id,
                                       callExpression(function, arguments), deadline);
    if (result.status != Status::Done) return {result.status, {}};
    return {Status::Done, textOf(result.value)};
}

BrowserAutomation::FieldFocus DevToolsBrowser::leaveTextField(qint64 pid, double timeout) {
    Q_UNUSED(pid);
    Q_UNUSED(timeout);
    return FieldFocus::NotInField;
}
