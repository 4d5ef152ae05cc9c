#pragma once

#include "platform/ScreenshotMark.h"

class FakeScreenshotMark : public ScreenshotMark {
public:
    bool isScreenshot(const QString&) const override { return everyPicture; }
    QStringList settingsFolders() const override { return settings; }

    bool everyPicture = true;  // every new picture in the folders is a screenshot
    QStringList settings;
};
