#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "activities/ActivityCenter.h"
#include "activities/ScreenshotWatcher.h"
#include "fakes/FakePlatform.h"
#include "fakes/FakeScreenshotMark.h"
#include "notch/NotchWindowController.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "support/ScreenshotWatching.h"

namespace {

class ScreenshotWatcherTest : public ScreenshotWatching {
protected:
    void SetUp() override {
        platform.screenshots.folders = {folder.path()};
        platform.screenshots.controls = false;
    }
};

TEST_F(ScreenshotWatcherTest, AnnouncesANewScreenshotAndCopiesIt) {
    start();
    const QString path = write("Zrzut ekranu.png");
    ASSERT_TRUE(announced());
    const Activity& activity = *ActivityCenter::shared().current();
    EXPECT_EQ(activity.title, "Zrzut ekranu.png");
    EXPECT_EQ(activity.icon, "camera.viewfinder");
    ASSERT_TRUE(activity.screenshot);
    EXPECT_EQ(activity.screenshot->url, QUrl::fromLocalFile(path));
    EXPECT_EQ(activity.screenshot->image.size(), QSize(8, 4));
    ASSERT_TRUE(platform.pasteboard.contents);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    EXPECT_EQ(platform.pasteboard.contents->data("image/png"), file.readAll());
    EXPECT_EQ(platform.pasteboard.contents->urls(), QList<QUrl>{QUrl::fromLocalFile(path)});
    platform.clock.advance(8);
    EXPECT_FALSE(ActivityCenter::shared().current());
    EXPECT_TRUE(staysQuiet(1));  // each file once
    EXPECT_EQ(platform.pasteboard.writes, 1);
}

// Hundreds of pictures moved into the folder at once: one card that counts
// them and stays no longer than one picture's would, so the pointer resting
// on the notch opens it once the card is gone. The newest picture is the one
// on the clipboard and the one the card shows and opens. A screenshot after
// the burst has a card of its own.
TEST_F(ScreenshotWatcherTest, ABurstIsOneCardThatCountsItsPicturesAndLetsTheNotchOpen) {
    constexpr int kBurst = 300;
    platform.defaults.registerDefaults({{"openOnHover", true}});
    const ScreenInfo screen = FakeScreens::notchedScreen();
    platform.screens.setScreens({screen});
    NotchWindowController notch(screen);
    start();
    const QString staging = folder.filePath(".staging");  // hidden: not watched
    ASSERT_TRUE(QDir().mkpath(staging));
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int i = 0; i < kBurst; ++i)
        ASSERT_TRUE(image.save(QString("%1/Zrzut ekranu (%2).png").arg(staging).arg(i)));
    for (int i = 0; i < kBurst; ++i) {
        const QString name = QString("Zrzut ekranu (%1).png").arg(i);
        ASSERT_TRUE(QFile::rename(staging + "/" + name, folder.filePath(name)));
    }
    ASSERT_TRUE(announced());
    const double shownAt = platform.clock.uptime();
    platform.mouse.moveTo({screen.frame.center().x(), 10});
    auto counted = [] {
        const auto& current = ActivityCenter::shared().current();
        return current && current->screenshot ? current->screenshot->count : 0;
    };
    // The picture the card shows, which is the newest to land.
    auto shown = [] {
        const auto& current = ActivityCenter::shared().current();
        return current && current->screenshot ? current->screenshot->url.toLocalFile() : QString();
    };
    // Small steps: the pictures come on the real clock, and two that come
    // far apart on the fake one would be two bursts.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (counted() == kBurst && copied() == shown()) return true;
            if (platform.clock.uptime() - shownAt < 6) platform.clock.advance(0.02);
            return false;
        },
        30000))
        << counted() << " " << copied().toStdString() << " " << shown().toStdString();
    EXPECT_EQ(ActivityCenter::shared().current()->title, QFileInfo(shown()).fileName());
    EXPECT_LT(platform.pasteboard.writes, kBurst) << "pictures that came together are copied once";
    EXPECT_FALSE(notch.state().isExpanded()) << "a screenshot card keeps hover from opening";

    platform.clock.advance(8 - (platform.clock.uptime() - shownAt));
    EXPECT_FALSE(ActivityCenter::shared().current()) << "the burst kept its card up";
    for (int i = 0; i < 15 && !notch.state().isExpanded(); ++i) platform.clock.advance(1.0 / 30);
    EXPECT_TRUE(notch.state().isExpanded());

    const QString after = write("Zrzut ekranu po.png");
    ASSERT_TRUE(announced());
    EXPECT_EQ(ActivityCenter::shared().current()->title, "Zrzut ekranu po.png");
    EXPECT_EQ(ActivityCenter::shared().current()->screenshot->count, 1);
    EXPECT_EQ(copied(), after);
}

// Screenshots taken a second or so apart: each is on the clipboard moments
// after it lands, and a card shows the newest for as long as they come.
TEST_F(ScreenshotWatcherTest, EachOfScreenshotsTakenCloseTogetherIsCopiedAndShown) {
    for (const double gap : {1.1, 1.5}) {
        SCOPED_TRACE(gap);
        start();
        for (int i = 0; i < 8; ++i) {
            const QString path = write(QString("Zrzut %1 %2.png").arg(gap).arg(i));
            ASSERT_TRUE(copiedSoon(path)) << i << ": " << copied().toStdString();
            const auto& card = ActivityCenter::shared().current();
            ASSERT_TRUE(card && card->screenshot) << i;
            EXPECT_EQ(card->screenshot->url, QUrl::fromLocalFile(path)) << i;
            if (i == 1) {
                EXPECT_EQ(card->screenshot->count, 2);
            }
            platform.clock.advance(gap - 0.3);
        }
        platform.clock.advance(8);
        ASSERT_FALSE(ActivityCenter::shared().current());
    }
}

TEST_F(ScreenshotWatcherTest, WatchesEveryScreenshotFolder) {
    QTemporaryDir pictures;
    platform.screenshots.folders = {folder.path(), pictures.path()};
    start();
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(pictures.filePath("Screenshot_1.png")));
    ASSERT_TRUE(announced());
    EXPECT_EQ(ActivityCenter::shared().current()->title, "Screenshot_1.png");
}

TEST_F(ScreenshotWatcherTest, IgnoresOldHiddenAndNonImageEntries) {
    write("old.png");
    start();
    write(".hidden.png");
    write("notes.txt", "PNG");
    QDir(folder.path()).mkdir("folder.png");
    EXPECT_TRUE(staysQuiet(1));
    EXPECT_EQ(platform.pasteboard.writes, 0);
}

TEST_F(ScreenshotWatcherTest, OtherFormatsGoToTheClipboardAsAnImage) {
    start();
    write("shot.JPG", "JPG");
    ASSERT_TRUE(announced());
    EXPECT_TRUE(platform.pasteboard.contents->hasImage());
    EXPECT_TRUE(platform.pasteboard.contents->data("image/png").isEmpty());
}

TEST_F(ScreenshotWatcherTest, SwitchedOffUnlessForced) {
    platform.defaults.setValue("activity.screenshots", false);
    start();
    write("a.png");
    EXPECT_TRUE(staysQuiet(1));
    watcher().setForceUntil(platform.clock.now().addSecs(60));
    write("b.png");
    ASSERT_TRUE(announced());
    EXPECT_EQ(ActivityCenter::shared().current()->title, "b.png");
    // The picture made while the cards were off is no screenshot of the
    // capture, whichever of the two the folder lists first.
    platform.clock.advance(8);
    EXPECT_TRUE(staysQuiet(1));
    EXPECT_EQ(platform.pasteboard.writes, 1);
}

TEST_F(ScreenshotWatcherTest, APictureThatIsNoScreenshotIsLeftAloneUnlessWeCapture) {
    static_cast<FakeScreenshotMark&>(Platform::get<ScreenshotMark>()).everyPicture = false;
    start();
    write("photo.png");
    EXPECT_TRUE(staysQuiet(1));
    EXPECT_EQ(platform.pasteboard.writes, 0);
    watcher().setForceUntil(platform.clock.now().addSecs(60));
    write("area.png");
    ASSERT_TRUE(announced());
    EXPECT_EQ(ActivityCenter::shared().current()->title, "area.png") << "the photo stays unseen";
}

TEST_F(ScreenshotWatcherTest, AnEmptyFileIsGivenUp) {
    start();
    QFile empty(folder.filePath("empty.png"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_TRUE(staysQuiet(6));
    EXPECT_EQ(platform.clock.activeTimerCount(), 0);
}

TEST_F(ScreenshotWatcherTest, AFolderMadeAgainOrLaterIsWatched) {
    const QString later = folder.filePath("later/Screenshots");
    platform.screenshots.folders = {folder.path(), later};
    start();
    ASSERT_TRUE(QDir(folder.path()).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    write("again.png");
    ASSERT_TRUE(announced());
    EXPECT_EQ(ActivityCenter::shared().current()->title, "again.png");

    platform.clock.advance(8);
    ASSERT_TRUE(QDir().mkpath(later));
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(later + "/late.png"));
    ASSERT_TRUE(announced());
    EXPECT_EQ(ActivityCenter::shared().current()->title, "late.png");
}

// "Pictures/Screenshots" made a link for a while, to another folder, to its
// own parent (also watched) or to itself, then a real folder again: the
// screenshots saved through the link and those saved after are each seen once.
TEST_F(ScreenshotWatcherTest, AScreenshotFolderThatWasALinkIsWatchedAgainOnceItIsAFolder) {
    const QString screenshots = folder.filePath("Screenshots");
    platform.screenshots.folders = {screenshots, folder.path()};
    // Only the tool's own folder makes a picture a screenshot: one reached
    // through the parent as well is still taken.
    auto& mark = static_cast<FakeScreenshotMark&>(Platform::get<ScreenshotMark>());
    mark.everyPicture = false;
    mark.screenshotFolders = {screenshots};
    QTemporaryDir elsewhere;
    struct Case {
        const char* what;
        QString target;
        bool seenThrough;
    } cases[] = {{"another folder", elsewhere.path(), true},
                 {"its parent", folder.path(), true},
                 {"itself", screenshots, false}};
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++round;
        ASSERT_TRUE(QDir().mkpath(screenshots));
        start();
        ASSERT_TRUE(QDir(screenshots).removeRecursively());
        ASSERT_TRUE(QFile::link(c.target, screenshots));
        EXPECT_TRUE(staysQuiet(0.5));
        if (c.seenThrough) {
            const int writes = platform.pasteboard.writes;
            const QString through = QString("przez link %1.png").arg(round);
            write("Screenshots/" + through);
            ASSERT_TRUE(announced());
            EXPECT_EQ(ActivityCenter::shared().current()->title, through);
            platform.clock.advance(8);
            EXPECT_TRUE(staysQuiet(1)) << "seen twice";
            EXPECT_EQ(platform.pasteboard.writes, writes + 1);
        } else {
            EXPECT_TRUE(staysQuiet(1));
        }
        ASSERT_TRUE(QFile::remove(screenshots));
        ASSERT_TRUE(QDir().mkpath(screenshots));
        // The next screenshot comes a while later, after the folder's own news.
        EXPECT_TRUE(staysQuiet(0.5));
        const QString after = QString("po %1.png").arg(round);
        write("Screenshots/" + after);
        ASSERT_TRUE(announced());
        EXPECT_EQ(ActivityCenter::shared().current()->title, after);
        EXPECT_EQ(copied(), screenshots + "/" + after);
        platform.clock.advance(8);
    }
}

TEST_F(ScreenshotWatcherTest, ASlowWriterIsAnnouncedOnceItClosesTheFile) {
    start();
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    QFile slow(folder.filePath("slow.png"));
    ASSERT_TRUE(slow.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    slow.write(png.left(png.size() / 2));
    EXPECT_TRUE(staysQuiet(3)) << "half a picture is no screenshot";
    slow.write(png.mid(png.size() / 2));
    slow.close();
    ASSERT_TRUE(announced(1));
    EXPECT_EQ(ActivityCenter::shared().current()->screenshot->image.size(), QSize(64, 64));
}

TEST_F(ScreenshotWatcherTest, SystemThumbnailIsHiddenAndRestoredOnlyWhenWeHidIt) {
    platform.screenshots.controls = true;
    struct Case {
        std::optional<bool> shown;
        bool screenshotsOn;
        bool changedBefore;
        std::optional<bool> shownAfter;
        bool changedAfter;
    };
    const Case cases[] = {
        {true, true, false, false, true},          // hide it
        {std::nullopt, true, false, false, true},  // undetermined: hide it too
        {false, true, false, false, false},        // the user hid it already
        {false, false, true, true, false},         // switched off: show it again
        {false, false, false, false, false},       // the user's own choice stays
    };
    for (const Case& c : cases) {
        platform.screenshots.thumbnail = c.shown;
        platform.defaults.setValue("activity.screenshots", c.screenshotsOn);
        platform.defaults.setValue("screenshots.changedSystemPreview", c.changedBefore);
        watcher().applySystemThumbnail();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return platform.screenshots.thumbnail == c.shownAfter; }, 2000));
        EXPECT_EQ(platform.defaults.boolValue("screenshots.changedSystemPreview"), c.changedAfter);
    }
}

}  // namespace
