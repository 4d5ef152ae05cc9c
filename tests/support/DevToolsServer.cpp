/*
 * Plays a browser's DevTools port. HTTP requests are answered from routes that publish() writes
 * from m_pages, so a change to m_pages becomes visible only once publish() has run again.
 * received() watches the same requests to carry out closes, holding a closed page in m_closing
 * until its count of lists has run out. Each WebSocket is tied to the page id in its URL, and
 * answer() turns what `evaluate` gives into a protocol reply.
 */
#include "support/DevToolsServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebSocket>
#include <algorithm>

DevToolsServer::DevToolsServer() {
    connect(&m_http, &LoopbackHttpServer::received, this, &DevToolsServer::received);
    m_http.acceptWebSockets(&m_webSockets);
    connect(&m_webSockets, &QWebSocketServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QWebSocket* socket = m_webSockets.nextPendingConnection()) {
            // "/devtools/page/a1" gives "a1", the form that publish() puts into the list.
            const QString id = socket->requestUrl().path().section(u'/', -1);
            connect(socket, &QWebSocket::textMessageReceived, this,
                    [this, id, socket](const QString& message) { answer(id, message, socket); });
            connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void DevToolsServer::setPages(const QList<Page>& pages) {
    m_pages = pages;
    // A new page may reuse the id of a closing one and must not inherit its countdown.
    m_closing.clear();
    publish();
}

void DevToolsServer::received(const LoopbackHttpServer::Request& request) {
    const QString path = request.url.path();
    const bool listing = path == "/json/list";
    if (path.startsWith("/json/close/")) {
        const QString id = path.section(u'/', -1);
        // An id that is not listed starts no countdown; closing a listed page again restarts its
        // count.
        if (std::any_of(m_pages.begin(), m_pages.end(),
                        [&id](const Page& page) { return page.id == id; }))
            m_closing.insert(id, listsAfterClose);
    } else if (!listing) {
        return;
    }
    // With listsAfterClose at 1, the close stores 1, the next list request lowers it to 0 without
    // removing the page, and the list or close request after that removes it. At 0 the close
    // request itself removes it. The ids are gathered first, as removing entries inside the loop
    // would invalidate its iterator.
    QStringList gone;
    for (auto it = m_closing.begin(); it != m_closing.end(); ++it) {
        if (it.value() == 0)
            gone.append(it.key());
        else if (listing)
            --it.value();
    }
    if (gone.isEmpty()) return;
    for (const QString& id : gone) {
        m_closing.remove(id);
        m_pages.removeIf([&id](const Page& page) { return page.id == id; });
    }
    publish();
}

void DevToolsServer::publish() {
    QJsonArray list;
    for (const Page& page : m_pages) {
        list.append(
            QJsonObject{{"id", page.id},
                        {"type", page.type},
                        {"title", page.title},
                        {"url", page.url},
                        {"webSocketDebuggerUrl",
                         QString("ws://127.0.0.1:%1/devtools/page/%2").arg(port()).arg(page.id)}});
        m_http.route("/json/activate/" + page.id, {200, "Target activated", "text/plain"});
        m_http.route("/json/close/" + page.id, {200, "Target is closing", "text/plain"});
    }
    m_http.route("/json/list", {200, QJsonDocument(list).toJson()});
}

void DevToolsServer::answer(const QString& pageId, const QString& message, QWebSocket* socket) {
    const QJsonObject request = QJsonDocument::fromJson(message.toUtf8()).object();
    const QString expression = request.value("params").toObject().value("expression").toString();
    evaluated.append({pageId, expression});
    std::optional<QJsonValue> value;
    // The value stays empty, and is reported as an exception, when the page has left the list or
    // no `evaluate` is set.
    for (const Page& page : m_pages)
        if (page.id == pageId && evaluate) value = evaluate(page, expression);
    QJsonObject result;
    if (!value) {
        result = {{"result", QJsonObject{{"type", "object"}, {"subtype", "error"}}},
                  {"exceptionDetails", QJsonObject{{"text", "Uncaught"}}}};
    } else if (value->isNull()) {
        result = {
            {"result", QJsonObject{{"type", "object"}, {"subtype", "null"}, {"value", *value}}}};
    } else if (value->isUndefined()) {
        result = {{"result", QJsonObject{{"type", "undefined"}}}};
    } else {
        result = {{"result", QJsonObject{{"type", "string"}, {"value", *value}}}};
    }
    // An event first, as browsers send them between answers.
    socket->sendTextMessage(R"({"method":"Runtime.executionContextCreated","params":{}})");
    // The request's id is echoed so that the client can match the answer; the event before it
    // carries none.
    socket->sendTextMessage(QString::fromUtf8(
        QJsonDocument(QJsonObject{{"id", request.value("id")}, {"result", result}})
            .toJson(QJsonDocument::Compact)));
}
