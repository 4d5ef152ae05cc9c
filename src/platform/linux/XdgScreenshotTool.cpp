#include "platform/linux/XdgScreenshotTool.h"

#include <QDir>
#include <QStandardPaths>

std::unique_ptr<ScreenshotTool> ScreenshotTool::createDefault() {
    return std::make_unique<XdgScreenshotTool>();
}

QStringList XdgScreenshotTool::screenshotFolders() const {
    QStringList folders;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty())
        for (const QString& folder : {pictures + "/Screenshots", pictures})
            if (QDir(folder).exists()) folders << folder;
    if (folders.isEmpty())
        folders << QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return folders;
}
