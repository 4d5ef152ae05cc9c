#pragma once

#include "platform/HostResolver.h"

// Names through the C library's resolver (hosts file, DNS, mDNS as the
// system is set up), on Qt's look-up threads.
class SystemHostResolver : public HostResolver {
public:
    void lookUp(const QString& host, QObject* context,
                std::function<void(QList<QHostAddress>)> done) override;
};
