#include "platform/Paths.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString xdgDir(const char* variable, const QString& fallbackUnderHome) {
    const QString value = qEnvironmentVariable(variable);
    // Relative values are invalid and ignored.
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) return value;
    return QDir::homePath() + "/" + fallbackUnderHome;
}

}  // namespace

Paths::Paths(QString logs, QString applicationSupport, QString caches, QString desktop,
             QString downloads)
    : m_logs(std::move(logs)),
      m_support(std::move(applicationSupport)),
      m_caches(std::move(caches)),
      m_desktop(std::move(desktop)),
      m_downloads(std::move(downloads)) {}

std::unique_ptr<Paths> Paths::createDefault() {
    return std::make_unique<Paths>(
        xdgDir("XDG_STATE_HOME", ".local/state") + "/Brimlet",
        xdgDir("XDG_DATA_HOME", ".local/share") + "/Brimlet",
        xdgDir("XDG_CACHE_HOME", ".cache") + "/Brimlet",
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
        QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
}

std::unique_ptr<Paths> Paths::underRoot(const QString& root) {
    return std::make_unique<Paths>(root + "/logs", root + "/support", root + "/caches",
                                   root + "/Desktop", root + "/Downloads");
}
