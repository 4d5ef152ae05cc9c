/*
 * Works out where screenshots land and whether a given picture is one. The folders come from the
 * standard locations and from the settings files of the screenshot tools, read anew at each call,
 * so nothing has to be refreshed when a setting changes. isScreenshot() joins the two signs, the
 * file's name and its folder.
 */
#include "platform/linux/XdgScreenshotTool.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include "platform/BoundedRead.h"

namespace {

constexpr qint64 kMaxSettingsBytes = 256 * 1024;

QString location(QStandardPaths::StandardLocation which) {
    return QDir::cleanPath(QStandardPaths::writableLocation(which));
}

// The value of `key` in an INI-style settings file, as text; keys are looked
// up in any section, the way each tool writes only one of them.
QString settingValue(const QString& file, const QString& key) {
    const auto bytes = readRegularFile(file, kMaxSettingsBytes);
    if (!bytes) return {};
    for (const QByteArray& line : bytes->split('\n')) {
        const qsizetype equals = line.indexOf('=');
        // The first line with the key wins. Lines without "=", such as plain section headers, are
        // passed over, and only the first "=" splits, so a value may hold more of them.
        if (equals < 0 || QString::fromUtf8(line.left(equals)).trimmed() != key) continue;
        return QString::fromUtf8(line.mid(equals + 1)).trimmed();
    }
    return {};
}

// A folder setting, given as a path, a "~/…" path or a file URL.
QString folderSetting(const QString& file, const QString& key) {
    QString value = settingValue(file, key);
    if (value.startsWith("file:")) value = QUrl(value).toLocalFile();
    // The slash is kept: "~/Shots" with the home folder /home/u gives /home/u/Shots.
    if (value.startsWith("~/")) value = QDir::homePath() + value.mid(1);
    // A missing or relative value becomes empty text, which dedicatedFolders() takes out.
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QString();
}

}  // namespace

std::unique_ptr<ScreenshotTool> ScreenshotTool::createDefault() {
    return std::make_unique<XdgScreenshotTool>();
}

std::unique_ptr<ScreenshotMark> ScreenshotMark::createDefault() {
    return std::make_unique<XdgScreenshotTool>();
}

QStringList XdgScreenshotTool::dedicatedFolders() const {
    const QString pictures = location(QStandardPaths::PicturesLocation);
    const QString config = location(QStandardPaths::GenericConfigLocation);
    QStringList folders;
    if (!pictures.isEmpty()) folders << pictures + "/Screenshots" << pictures + "/Zrzuty ekranu";
    folders << folderSetting(config + "/spectaclerc", "imageSaveLocation")
            << folderSetting(config + "/spectaclerc", "defaultSaveLocation")
            << folderSetting(config + "/flameshot/flameshot.ini", "savePath")
            << folderSetting(config + "/xfce4/xfce4-screenshooter", "screenshot_dir");
    const QStringList shared{pictures, location(QStandardPaths::DesktopLocation),
                             location(QStandardPaths::DownloadLocation), QDir::homePath()};
    // The comparison is by text, which works because the settings' paths are cleaned:
    // "/home/u/Pictures/" is found as "/home/u/Pictures".
    folders.removeIf(
        [&](const QString& folder) { return folder.isEmpty() || shared.contains(folder); });
    folders.removeDuplicates();
    return folders;
}

QStringList XdgScreenshotTool::screenshotFolders() const {
    QStringList folders = dedicatedFolders();
    const QString pictures = location(QStandardPaths::PicturesLocation);
    // The general folder comes last. It cannot be a duplicate, as dedicatedFolders() leaves out
    // both Pictures and the desktop.
    folders << (pictures.isEmpty() ? location(QStandardPaths::DesktopLocation) : pictures);
    return folders;
}

QStringList XdgScreenshotTool::settingsFolders() const {
    const QString config = location(QStandardPaths::GenericConfigLocation);
    // The folders holding the files that dedicatedFolders() reads; a further tool there needs its
    // folder here too.
    return {config, config + "/flameshot", config + "/xfce4"};
}

bool XdgScreenshotTool::hasScreenshotName(const QString& fileName) {
    // GNOME, the portal and Xfce: "Screenshot from 2026-12-19 09-41-07",
    // "Zrzut ekranu z …", "Screenshot_2026-12-19_09-41-07", or "Screenshot"
    // alone with a number; Spectacle: "Screenshot_20261219_094107";
    // Flameshot: "2026-12-19_09-41" with seconds or a number after it.
    static const QRegularExpression names(
        R"(^(?:(?:screenshot|zrzut ekranu)(?:(?: from| z)? |_)\d{4}-\d\d-\d\d[ _]\d\d[-:.]\d\d)"
        R"(|(?:screenshot|zrzut ekranu)_\d{8}_\d{6})"
        R"(|(?:screenshot|zrzut ekranu)(?: ?\(\d+\)|[-_ ]\d+)?$)"
        R"(|\d{4}-\d\d-\d\d_\d\d-\d\d(?:-\d\d)?(?:_\d+)?$))",
        QRegularExpression::CaseInsensitiveOption);
    // Only the last suffix is cut, so "09.41.07" in a name keeps its dots. The two dated forms
    // that begin with a word may go on after the time, as with " (2)"; the other two must end
    // there, so "Screenshot notes" does not match.
    return names.match(QFileInfo(fileName).completeBaseName()).hasMatch();
}

bool XdgScreenshotTool::isScreenshot(const QString& path) const {
    const QFileInfo info(path);
    // The name is tried first, as the folder test reads the settings files.
    return hasScreenshotName(info.fileName()) ||
           dedicatedFolders().contains(QDir::cleanPath(info.absolutePath()));
}
