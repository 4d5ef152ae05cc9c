/*
 * Works out the folders the application uses, either from the XDG variables and the desktop's
 * standard locations or all below one given root. Both factories only put paths together; neither
 * creates a folder.
 */
#include "platform/Paths.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// With home /home/u, XDG_CACHE_HOME unset, empty or "cache" gives /home/u/.cache, while "/var/c"
// is taken as it is.
QString xdgDir(const char* variable, const QString& fallbackUnderHome) {
    const QString value = qEnvironmentVariable(variable);
    // Relative values are invalid and ignored.
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) return value;
    return QDir::homePath() + "/" + fallbackUnderHome;
}

}  // namespace

// The first five parameters are all strings, so swapped arguments still compile: keep their order
// in both factories.
Paths::Paths(QString logs, QString applicationSupport, QString caches, QString desktop,
             QString downloads, UserFolders user)
    : m_logs(std::move(logs)),
      m_support(std::move(applicationSupport)),
      m_caches(std::move(caches)),
      m_desktop(std::move(desktop)),
      m_downloads(std::move(downloads)),
      m_user(std::move(user)) {}

// Home comes last, after the folders that usually lie inside it, so a search in this order meets
// the narrower folder first.
QStringList Paths::userFolders() const {
    return {m_downloads,  m_desktop,       m_user.documents, m_user.videos,
            m_user.music, m_user.pictures, m_user.home};
}

std::unique_ptr<Paths> Paths::createDefault() {
    return std::make_unique<Paths>(
        xdgDir("XDG_STATE_HOME", ".local/state") + "/Brimlet",
        xdgDir("XDG_DATA_HOME", ".local/share") + "/Brimlet",
        xdgDir("XDG_CACHE_HOME", ".cache") + "/Brimlet",
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
        QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
        UserFolders{QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                    QStandardPaths::writableLocation(QStandardPaths::MoviesLocation),
                    QStandardPaths::writableLocation(QStandardPaths::MusicLocation),
                    QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                    QDir::homePath()});
}

// Reads no environment: with root /tmp/t, logs go to /tmp/t/logs and home is /tmp/t itself.
std::unique_ptr<Paths> Paths::underRoot(const QString& root) {
    return std::make_unique<Paths>(root + "/logs", root + "/support", root + "/caches",
                                   root + "/Desktop", root + "/Downloads",
                                   UserFolders{root + "/Documents", root + "/Videos",
                                               root + "/Music", root + "/Pictures", root});
}
