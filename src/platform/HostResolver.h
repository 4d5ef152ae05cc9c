#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// The addresses a host name stands for, as the system's resolver gives them.
class HostResolver {
public:
    virtual ~HostResolver() = default;
    static std::unique_ptr<HostResolver> createDefault();

    // Looks `host` up and calls `done` later on `context`'s thread, unless
    // `context` is gone by then; an empty list when the name has no address
    // or the look-up failed.
    virtual void lookUp(const QString& host, QObject* context,
                        std::function<void(QList<QHostAddress>)> done) = 0;
};
