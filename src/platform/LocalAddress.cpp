/*
 * Judges a URL by its text alone, without looking any name up.
 */
#include "platform/LocalAddress.h"

#include <QHostAddress>

namespace LocalAddress {

bool isLoopback(const QUrl& address) {
    if (!address.isValid() || (address.scheme() != "http" && address.scheme() != "https"))
        return false;
    const QString host = address.host();
    if (host.compare("localhost", Qt::CaseInsensitive) == 0) return true;
    const QHostAddress ip(host);
    return !ip.isNull() && ip.isLoopback();
}

}  // namespace LocalAddress
