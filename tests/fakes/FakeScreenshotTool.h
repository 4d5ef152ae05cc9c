#pragma once

#include "platform/ScreenshotTool.h"

class FakeScreenshotTool : public ScreenshotTool {
public:
    QString screenshotFolder() const override { return folder; }
    bool controlsThumbnail() const override { return controls; }
    std::optional<bool> showsThumbnail() const override { return thumbnail; }
    void setShowsThumbnail(bool show) override {
        thumbnail = show;
        ++switches;
    }

    QString folder;
    bool controls = true;
    std::optional<bool> thumbnail;
    int switches = 0;
};
