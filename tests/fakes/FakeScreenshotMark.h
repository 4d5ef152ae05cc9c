#pragma once

#include <QFileInfo>

#include "platform/ScreenshotMark.h"

class FakeScreenshotMark : public ScreenshotMark {
public:
    bool isScreenshot(const QString& path) const override {
        return everyPicture || screenshotFolders.contains(QFileInfo(path).absolutePath());
    }
    QStringList settingsFolders() const override { return settings; }

    bool everyPicture = true;  // every new picture in the folders is a screenshot
    QStringList settings;
    // Folders whose every picture is a screenshot, as the tools' own folders.
    QStringList screenshotFolders;
};
