#pragma once

#include <QUrl>

// Addresses of services on this machine: the only ones the assistant's
// servers may have, so that no text leaves the machine.
namespace LocalAddress {

// An http or https address whose host is "localhost" or a loopback address.
bool isLoopback(const QUrl& address);

}  // namespace LocalAddress
