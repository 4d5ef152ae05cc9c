/*
 * Gives the running program's path to both an XDG autostart entry and a systemd unit; a
 * QCoreApplication must exist by then.
 */
#include <QCoreApplication>

#include "platform/LoginServices.h"
#include "platform/linux/SystemdKeepAliveUnit.h"
#include "platform/linux/XdgAutostartEntry.h"

std::unique_ptr<LoginServices> LoginServices::createDefault() {
    const QString executable = QCoreApplication::applicationFilePath();
    return std::make_unique<LoginServices>(std::make_unique<XdgAutostartEntry>(executable),
                                           std::make_unique<SystemdKeepAliveUnit>(executable));
}
