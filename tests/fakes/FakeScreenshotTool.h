/*
 * Keeps the thumbnail setting in an optional that the test can preset or leave unknown, and counts
 * each write to it, even one that repeats the current value.
 */
#pragma once

#include "platform/ScreenshotTool.h"

class FakeScreenshotTool : public ScreenshotTool {
public:
    QStringList screenshotFolders() const override { return folders; }
    bool controlsThumbnail() const override { return controls; }
    std::optional<bool> showsThumbnail() const override { return thumbnail; }
    void setShowsThumbnail(bool show) override {
        thumbnail = show;
        ++switches;
    }

    QStringList folders;
    bool controls = true;
    std::optional<bool> thumbnail;
    int switches = 0;
};
