/*
 * Looks names up through QHostInfo; done gets an empty list on failure, and is not called if
 * context is destroyed first.
 */
#include "platform/linux/SystemHostResolver.h"

#include <QHostInfo>

std::unique_ptr<HostResolver> HostResolver::createDefault() {
    return std::make_unique<SystemHostResolver>();
}

void SystemHostResolver::lookUp(const QString& host, QObject* context,
                                std::function<void(QList<QHostAddress>)> done) {
    QHostInfo::lookupHost(host, context, [done = std::move(done)](const QHostInfo& info) {
        done(info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>());
    });
}
