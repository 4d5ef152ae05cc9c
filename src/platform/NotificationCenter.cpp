/*
 * Keeps observers in the order they were added and runs the matching handlers one after another
 * before a post returns. The list has no lock, so calls must not overlap between threads.
 */
#include "platform/NotificationCenter.h"

#include <algorithm>

std::unique_ptr<NotificationCenter> NotificationCenter::createDefault() {
    return std::make_unique<NotificationCenter>();
}

int NotificationCenter::addObserver(const QString& name, QObject* context, Handler handler,
                                    const QObject* sender) {
    const int token = m_nextToken++;
    m_observers.push_back({token, name, context, sender, std::move(handler)});
    return token;
}

void NotificationCenter::removeObserver(int token) {
    std::erase_if(m_observers, [token](const Observer& o) { return o.token == token; });
}

void NotificationCenter::post(const QString& name, QObject* object, const QVariantMap& userInfo) {
    // An observer added with a null context goes here too, before it is ever called.
    std::erase_if(m_observers, [](const Observer& o) { return o.context.isNull(); });
    // Handlers may add or remove observers, so walk a snapshot of the tokens.
    std::vector<int> tokens;
    for (const Observer& o : m_observers)
        if (o.name == name && (!o.sender || o.sender == object)) tokens.push_back(o.token);
    const Notification note{name, object, userInfo};
    for (int token : tokens) {
        // Looked up again by token, as an earlier handler may have removed this observer; one
        // added meanwhile waits for the next post.
        auto it = std::find_if(m_observers.begin(), m_observers.end(),
                               [token](const Observer& o) { return o.token == token; });
        if (it == m_observers.end() || it->context.isNull()) continue;
        Handler handler = it->handler;  // the handler may remove itself
        handler(note);
    }
}
