#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

struct Notification {
    QString name;
    QObject* object = nullptr;
    QVariantMap userInfo;
};

// In-process notifications by name. An observer lives until its context
// object is gone or its token is removed; handlers run on the posting thread.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;
    static std::unique_ptr<NotificationCenter> createDefault();

    // `sender`, when given, limits the observer to notifications of that object.
    int addObserver(const QString& name, QObject* context, Handler handler,
                    const QObject* sender = nullptr);
    void removeObserver(int token);
    void post(const QString& name, QObject* object = nullptr, const QVariantMap& userInfo = {});

private:
    struct Observer {
        int token;
        QString name;
        QPointer<QObject> context;
        const QObject* sender;
        Handler handler;
    };
    std::vector<Observer> m_observers;
    int m_nextToken = 1;
};
