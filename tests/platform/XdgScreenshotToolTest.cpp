/*
 * Tells screenshots from other pictures, first by file name alone and then by the folder they lie
 * in. The folder test builds a home with the settings files of the desktop and two screenshot
 * tools, and makes the tool once they are written.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/linux/XdgScreenshotTool.h"

namespace {

// A familiar beginning is not enough: "Screenshot of my cat.png" goes on with words where a time
// or a counter is accepted, and "2026-12-19.png" has a date but no time.
TEST(XdgScreenshotToolTest, TheToolsNamesAreScreenshotsAndOtherPicturesAreNot) {
    struct Case {
        const char* name;
        bool screenshot;
    } cases[] = {
        {"Screenshot from 2026-12-19 09-41-07.png", true},  // GNOME
        {"Screenshot From 2026-12-19 09-41-07.png", true},
        {"Zrzut ekranu z 2026-12-19 09-41-07.png", true},
        {"Screenshot_20261219_094107.png", true},      // Spectacle
        {"Screenshot_2026-12-19_09-41-07.png", true},  // Xfce
        {"2026-12-19_09-41.png", true},                // Flameshot
        {"2026-12-19_09-41_1.png", true},
        {"Screenshot.png", true},  // the portal
        {"Screenshot (2).png", true},
        {"photo.png", false},
        {"IMG_20261219_094107.jpg", false},  // a camera
        {"Screenshot of my cat.png", false},
        {"2026-12-19.png", false},
        {"Zrzut.png", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XdgScreenshotTool::hasScreenshotName(c.name), c.screenshot) << c.name;
}

TEST(XdgScreenshotToolTest, AFolderAToolSavesIntoCountsUnlessOtherPicturesLieThereToo) {
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
    // Makes .config on the way, which the files below need because opening a QFile creates no
    // folders.
    QDir().mkpath(home.filePath(".config/flameshot"));
    {
        // The block ends before the tool is made, so that the files are closed and their text is
        // on disk.
        QFile dirs(home.filePath(".config/user-dirs.dirs"));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_PICTURES_DIR=\"$HOME/Obrazy\"\n");
        QFile flameshot(home.filePath(".config/flameshot/flameshot.ini"));
        ASSERT_TRUE(flameshot.open(QIODevice::WriteOnly));
        flameshot.write("[General]\nsavePath=~/Zrzuty\n");
        QFile spectacle(home.filePath(".config/spectaclerc"));
        ASSERT_TRUE(spectacle.open(QIODevice::WriteOnly));
        spectacle.write("[ImageSave]\nimageSaveLocation=file://" + QFile::encodeName(home.path()) +
                        "/Obrazy\n");
    }
    XdgScreenshotTool tool;
    // The name kot.png says nothing, so the folder has to decide: savePath=~/Zrzuty must come out
    // as Zrzuty in this home.
    EXPECT_TRUE(tool.isScreenshot(home.filePath("Zrzuty/kot.png")));
    // No settings file names this folder; it follows from the pictures folder, Obrazy.
    EXPECT_TRUE(tool.isScreenshot(home.filePath("Obrazy/Screenshots/kot.png")));
    EXPECT_FALSE(tool.isScreenshot(home.filePath("Obrazy/kot.png"))) << "Spectacle's, but shared";
    EXPECT_TRUE(tool.screenshotFolders().contains(home.filePath("Obrazy/Screenshots")))
        << "watched before it exists";
    qputenv("HOME", savedHome);
    qunsetenv("XDG_CONFIG_HOME");
}

}  // namespace
