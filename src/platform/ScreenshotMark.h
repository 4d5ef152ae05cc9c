#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// How a screenshot is told from any other new picture (a browser's download,
// an image editor's export, a photo import): by the mark the system gives
// screen captures, or where it gives none, by what its screenshot tools do.
// Safe from any thread; calls may read small files.
class ScreenshotMark {
public:
    virtual ~ScreenshotMark() = default;
    static std::unique_ptr<ScreenshotMark> createDefault();

    // The new picture at `path` comes from a screenshot tool.
    virtual bool isScreenshot(const QString& path) const = 0;
    // Folders whose changes may move the screenshot folders (the desktop's
    // folder names, the tools' settings).
    virtual QStringList settingsFolders() const = 0;
};
