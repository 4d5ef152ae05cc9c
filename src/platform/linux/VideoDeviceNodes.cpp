#include "platform/linux/VideoDeviceNodes.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>

namespace {

QStringList nodes(const QString& folder) {
    return QDir(folder).entryList({"video*"}, QDir::System);
}

}  // namespace

namespace VideoDeviceNodes {

bool present(const QString& folder) {
    return !nodes(folder).isEmpty();
}

bool allClosedToUser(const QString& folder) {
    const QStringList found = nodes(folder);
    if (found.isEmpty()) return false;
    for (const QString& node : found) {
        const QByteArray path = QFile::encodeName(folder + "/" + node);
        if (::access(path.constData(), R_OK | W_OK) == 0 || errno != EACCES) return false;
    }
    return true;
}

}  // namespace VideoDeviceNodes
