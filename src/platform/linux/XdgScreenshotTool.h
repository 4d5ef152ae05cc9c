#pragma once

#include "platform/ScreenshotTool.h"

// Desktop screenshot tools save to "Screenshots" in the Pictures folder or
// to Pictures itself, a few to the desktop; none of them shows a thumbnail
// that another program can switch off.
class XdgScreenshotTool : public ScreenshotTool {
public:
    QStringList screenshotFolders() const override;
    bool controlsThumbnail() const override { return false; }
    std::optional<bool> showsThumbnail() const override { return std::nullopt; }
    void setShowsThumbnail(bool) override {}
};
