#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The system's screenshot tools: where they save, and the floating thumbnail
// where the system has one that can be switched.
class ScreenshotTool {
public:
    virtual ~ScreenshotTool() = default;
    static std::unique_ptr<ScreenshotTool> createDefault();

    // Every folder a screenshot tool may save into, never empty.
    virtual QStringList screenshotFolders() const = 0;

    // False where the system has no thumbnail to switch: the two calls below
    // then answer none and do nothing.
    virtual bool controlsThumbnail() const = 0;
    virtual std::optional<bool> showsThumbnail() const = 0;
    virtual void setShowsThumbnail(bool show) = 0;
};
