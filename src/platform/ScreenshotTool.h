#pragma once

#include <QString>
#include <memory>
#include <optional>

// The system's screenshot tool: where it saves, and its floating thumbnail
// where the system has one that can be switched.
class ScreenshotTool {
public:
    virtual ~ScreenshotTool() = default;
    static std::unique_ptr<ScreenshotTool> createDefault();

    virtual QString screenshotFolder() const = 0;

    // False where the system has no thumbnail to switch: the two calls below
    // then answer none and do nothing.
    virtual bool controlsThumbnail() const = 0;
    virtual std::optional<bool> showsThumbnail() const = 0;
    virtual void setShowsThumbnail(bool show) = 0;
};
