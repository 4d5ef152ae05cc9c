#pragma once

#include <QHash>
#include <QMetaObject>
#include <QPointer>

#include "platform/HostResolver.h"

// Names from a table; a name not in it has no address. The answer comes on
// the next turn of the event loop, as the system's would.
class FakeHostResolver : public HostResolver {
public:
    void lookUp(const QString& host, QObject* context,
                std::function<void(QList<QHostAddress>)> done) override {
        asked.append(host);
        QPointer<QObject> guard(context);
        QMetaObject::invokeMethod(
            context,
            [guard, done = std::move(done), found = addresses.value(host)] {
                if (guard) done(found);
            },
            Qt::QueuedConnection);
    }

    QHash<QString, QList<QHostAddress>> addresses;
    QStringList asked;
};
