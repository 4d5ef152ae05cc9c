#pragma once

#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QWebSocketServer>
#include <functional>

#include "support/LoopbackHttpServer.h"

class QWebSocket;

// A browser's DevTools port on 127.0.0.1 for tests: the page list at
// "/json/list", "/json/activate/<id>", "/json/close/<id>" (the page leaves
// the list after `listsAfterClose` more lists), and each page's WebSocket,
// which answers Runtime.evaluate from `evaluate`.
class DevToolsServer : public QObject {
    Q_OBJECT
public:
    struct Page {
        QString id;
        QString title;
        QString url;
        QString type = "page";
    };
    // What an expression gives in a page: a value, or none for an exception.
    using Evaluate = std::function<std::optional<QJsonValue>(const Page&, const QString&)>;

    DevToolsServer();
    quint16 port() const { return m_http.port(); }
    LoopbackHttpServer& http() { return m_http; }
    // Publishes the list (in the order a browser lists pages: last used first).
    void setPages(const QList<Page>& pages);

    Evaluate evaluate;
    // How many page lists still hold a page after its close was confirmed,
    // as a browser's list lags behind its answer.
    int listsAfterClose = 0;
    // (page id, expression) of every evaluation asked for.
    QList<std::pair<QString, QString>> evaluated;

private:
    void received(const LoopbackHttpServer::Request& request);
    void publish();
    void answer(const QString& pageId, const QString& message, QWebSocket* socket);

    LoopbackHttpServer m_http;
    QWebSocketServer m_webSockets{"devtools", QWebSocketServer::NonSecureMode};
    QList<Page> m_pages;
    // Closed pages still listed, with the lists left to show them in.
    QHash<QString, int> m_closing;
};
