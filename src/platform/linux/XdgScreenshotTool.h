#pragma once

#include "platform/ScreenshotMark.h"
#include "platform/ScreenshotTool.h"

// Desktop screenshot tools save to a screenshot folder in the Pictures folder
// (GNOME and the portal: "Screenshots", translated), to a folder set in
// their settings (Spectacle, Flameshot, Xfce), or to Pictures itself and a
// few to the desktop. Linux marks no file as a screenshot, so a picture
// counts as one by the name these tools give (GNOME, Spectacle, Flameshot,
// Xfce, the portal), or by lying in a folder kept for screenshots. None of
// the tools shows a thumbnail that another program can switch off.
class XdgScreenshotTool : public ScreenshotTool, public ScreenshotMark {
public:
    QStringList screenshotFolders() const override;
    QStringList settingsFolders() const override;
    bool isScreenshot(const QString& path) const override;
    bool controlsThumbnail() const override { return false; }
    std::optional<bool> showsThumbnail() const override { return std::nullopt; }
    void setShowsThumbnail(bool) override {}

    // Folders only screenshots go to: the screenshot folders of Pictures and
    // those the tools' settings name, unless that is Pictures, the desktop,
    // the downloads or the home folder, where every other picture lies too.
    QStringList dedicatedFolders() const;
    static bool hasScreenshotName(const QString& fileName);
};
