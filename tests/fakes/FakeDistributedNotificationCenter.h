#pragma once

#include <QSet>

#include "platform/DistributedNotificationCenter.h"

// Records every post and delivers it back at once, as the session bus would.
class FakeDistributedNotificationCenter : public DistributedNotificationCenter {
    Q_OBJECT
public:
    struct Post {
        QString name;
        QVariantMap userInfo;
    };

    bool isAvailable() const override { return available; }
    void post(const QString& name, const QVariantMap& userInfo) override {
        if (!available) return;
        posts.push_back({name, userInfo});
        emit received(name, userInfo);
    }
    void watchSender(const QString& sender) override { watched.insert(sender); }
    // A notification from another process.
    void deliver(const QString& name, const QVariantMap& userInfo = {}) {
        emit received(name, userInfo);
    }
    // A notification from the process that owns the bus name `sender`.
    void deliverFrom(const QString& sender, const QString& name, const QVariantMap& userInfo = {}) {
        emit received(name, userInfo);
        if (watched.contains(sender)) emit receivedFrom(sender, name, userInfo);
    }

    bool available = true;
    QSet<QString> watched;
    std::vector<Post> posts;
};
