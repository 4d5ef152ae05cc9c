/*
 * Finds video nodes by name and tests by access(), without opening them, whether permissions shut
 * the user out.
 */
#include "platform/linux/VideoDeviceNodes.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>

namespace VideoDeviceNodes {

QStringList list(const QString& folder) {
    // QDir counts device nodes as System entries, not as Files.
    return QDir(folder).entryList({"video*"}, QDir::Files | QDir::System);
}

bool present(const QString& folder) {
    return !list(folder).isEmpty();
}

bool allClosedToUser(const QString& folder) {
    const QStringList found = list(folder);
    if (found.isEmpty()) return false;
    for (const QString& node : found) {
        const QByteArray path = QFile::encodeName(folder + "/" + node);
        // One usable node, or a failure other than EACCES, settles the answer as false.
        if (::access(path.constData(), R_OK | W_OK) == 0 || errno != EACCES) return false;
    }
    return true;
}

}  // namespace VideoDeviceNodes
