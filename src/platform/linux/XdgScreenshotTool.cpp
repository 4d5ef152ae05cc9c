#include "platform/linux/XdgScreenshotTool.h"

#include <QDir>
#include <QStandardPaths>

std::unique_ptr<ScreenshotTool> ScreenshotTool::createDefault() { return std::make_unique<XdgScreenshotTool>(); }

QString XdgScreenshotTool::screenshotFolder() const {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty())
        for (const QString& folder : {pictures + "/Screenshots", pictures})
            if (QDir(folder).exists()) return folder;
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}
