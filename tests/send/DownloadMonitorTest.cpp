/*
 * Drives the shared download monitor with fake progress objects, a fake clock and fake volumes,
 * and checks the rows it shows. A test publishes an operation in a watched folder, lets events run
 * so that it reaches the main thread, and then advances the clock; the monitor's ticks turn
 * operations into rows and take new fractions from them. Publishing alone shows no row, so the
 * order publish, events, advance matters. Later tests compare the folders the monitor subscribes
 * to with the destinations and the mounted volumes.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include "fakes/FakePlatform.h"
#include "platform/MountedVolumes.h"
#include "platform/Paths.h"
#include "platform/UserDefaults.h"
#include "send/DownloadMonitor.h"
#include "send/TransferCardModel.h"

namespace {

using Kind = FileProgress::Kind;

class DownloadMonitorTest : public ::testing::Test {
protected:
    // The fake platform is a member and so exists before SetUp(), where the shared monitor starts
    // on it.
    void SetUp() override { monitor().start(); }
    DownloadMonitor& monitor() { return DownloadMonitor::shared(); }
    const QList<SendStore::TransferRow>& rows() { return monitor().rows(); }

    std::shared_ptr<FakeFileProgress> publish(const QString& fileName,
                                              Kind kind = Kind::downloading) {
        auto progress = std::make_shared<FakeFileProgress>();
        progress->operation = kind;
        progress->url = QUrl::fromLocalFile(downloads() + "/" + fileName);
        platform.fileProgress.publish(downloads(), progress);
        QCoreApplication::processEvents();  // handed over to the main thread
        return progress;
    }
    void unpublish(const std::shared_ptr<FakeFileProgress>& progress) {
        platform.fileProgress.unpublish(progress);
        QCoreApplication::processEvents();
    }
    QString downloads() { return platform.paths.downloadsDir(); }

    FakePlatform platform;
};

TEST_F(DownloadMonitorTest, RowAppearsAfterSevenTenthsOfASecondAndStaysAtFullAfterTheEnd) {
    auto download = publish("film.mkv");
    download->fraction = 0.25;
    // Stops at 0.65 s, short of the 0.7 s limit; the next step reaches 0.85 s, past the first tick
    // beyond it.
    platform.clock.advance(0.65);
    EXPECT_TRUE(rows().isEmpty());
    platform.clock.advance(0.2);  // the tick at 0.8 s
    ASSERT_EQ(rows().size(), 1);
    const SendStore::TransferRow row = rows().first();
    EXPECT_TRUE(row.id.startsWith("dl-"));
    EXPECT_EQ(row.file, "film.mkv");
    EXPECT_EQ(row.destination, "Downloads");
    EXPECT_FALSE(row.move);
    EXPECT_TRUE(row.download);
    EXPECT_DOUBLE_EQ(row.fraction, 0.25);

    download->fraction = std::nan("");  // an unknown fraction keeps the last one
    platform.clock.advance(0.2);
    EXPECT_DOUBLE_EQ(rows().first().fraction, 0.25);
    download->fraction = 1.7;
    platform.clock.advance(0.2);
    EXPECT_DOUBLE_EQ(rows().first().fraction, 1.0);

    download->fraction = 0.5;
    unpublish(download);
    // The end shows 1.0, not the 0.5 set just before.
    EXPECT_DOUBLE_EQ(rows().first().fraction, 1.0);
    // Counted from the end: the row is still there after 1.6 s and gone by 1.8 s.
    platform.clock.advance(1.6);
    EXPECT_EQ(rows().size(), 1);
    platform.clock.advance(0.2);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(platform.clock.activeTimerCount(), 0);  // no ticking without entries
}

TEST_F(DownloadMonitorTest, ADownloadWithoutASizeRunsWithoutAFractionUntilItEnds) {
    auto download = publish("film.mkv");  // its fraction stays unknown
    platform.clock.advance(0.8);
    ASSERT_EQ(rows().size(), 1);
    // No fraction has come yet, so the card shows an ellipsis instead of a percentage and does not
    // count as done.
    EXPECT_TRUE(rows().first().indeterminate);
    const QVariantMap view = TransferCardModel::rowView(rows().first());
    EXPECT_EQ(view.value("percent").toString(), QString::fromUtf8("…"));
    EXPECT_FALSE(view.value("done").toBool());

    unpublish(download);
    EXPECT_FALSE(rows().first().indeterminate);
    EXPECT_EQ(TransferCardModel::rowView(rows().first()).value("percent").toString(), "100%");

    // Once a fraction came, an unknown one later keeps it shown.
    auto sized = publish("obraz.iso");
    sized->fraction = 0.4;
    platform.clock.advance(0.8);
    sized->fraction = std::nan("");
    platform.clock.advance(0.2);
    // last() is the new row: film.mkv ended only 1.0 s ago and still lingers in front of it.
    EXPECT_FALSE(rows().last().indeterminate);
    EXPECT_DOUBLE_EQ(rows().last().fraction, 0.4);
}

TEST_F(DownloadMonitorTest, QuickOrCancelledOperationsLeaveNoRow) {
    auto quick = publish("small.txt");
    // 0.4 s is under the 0.7 s limit, so the operation ends before it has earned a row.
    platform.clock.advance(0.4);
    unpublish(quick);
    EXPECT_TRUE(rows().isEmpty());

    auto cancelled = publish("big.iso");
    platform.clock.advance(1.0);
    ASSERT_EQ(rows().size(), 1);
    // Set before the end is announced, since that is when the row is either filled or dropped.
    cancelled->cancelled = true;
    unpublish(cancelled);
    EXPECT_TRUE(rows().isEmpty());  // at once, never at 100 %
}

struct NameCase {
    // Becomes the end of the test's name, where GoogleTest takes only letters, digits and
    // underscores.
    const char* name;
    Kind kind;
    std::optional<qint64> count;
    std::optional<QString> displayName;
    bool hasUrl;
    QString file;
};

class DownloadRowNameTest : public DownloadMonitorTest,
                            public ::testing::WithParamInterface<NameCase> {};

TEST_P(DownloadRowNameTest, NamesTheFile) {
    const NameCase& c = GetParam();
    // Built by hand instead of with publish(), which always sets a URL.
    auto progress = std::make_shared<FakeFileProgress>();
    progress->operation = c.kind;
    progress->count = c.count;
    progress->name = c.displayName;
    if (c.hasUrl) progress->url = QUrl::fromLocalFile(downloads() + "/archive.zip.download");
    platform.fileProgress.publish(downloads(), progress);
    QCoreApplication::processEvents();
    platform.clock.advance(0.8);
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows().first().file, c.file);
    EXPECT_EQ(rows().first().destination, c.hasUrl ? "Downloads" : "");
}

INSTANTIATE_TEST_SUITE_P(Operations, DownloadRowNameTest,
                         ::testing::Values(NameCase{"download_ending", Kind::downloading,
                                                    std::nullopt, std::nullopt, true,
                                                    "archive.zip"},
                                           NameCase{"display_name", Kind::receiving, std::nullopt,
                                                    QString("Zdjęcia"), true, "Zdjęcia"},
                                           NameCase{"no_url", Kind::downloading, std::nullopt,
                                                    std::nullopt, false, QString::fromUtf8("…")},
                                           NameCase{"copy_of_five", Kind::copying, 5, std::nullopt,
                                                    true, QString::fromUtf8("5 plików")},
                                           NameCase{"download_of_five", Kind::downloading, 5,
                                                    std::nullopt, true, "archive.zip"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloadMonitorTest, TwoOperationsOnOneFileAreTwoRowsInArrivalOrder) {
    auto first = publish("same.bin");
    auto second = publish("same.bin", Kind::copying);
    platform.clock.advance(0.8);
    ASSERT_EQ(rows().size(), 2);
    // The file is the same, so rows are told apart by operation and not by path.
    EXPECT_NE(rows()[0].id, rows()[1].id);
    EXPECT_TRUE(rows()[0].download);
    EXPECT_FALSE(rows()[1].download);
}

TEST_F(DownloadMonitorTest, SwitchedOffFollowsNothingNewButKeepsWhatRuns) {
    auto running = publish("a.bin");
    platform.clock.advance(0.8);
    platform.defaults.setValue("downloads.indicator", false);
    // Ignored for good: the 2 rows at the end are a.bin and c.bin, so switching back on does not
    // pick this one up.
    publish("b.bin");
    platform.clock.advance(0.8);
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows().first().file, "a.bin");

    platform.defaults.setValue("downloads.indicator", "no");  // not a Boolean: on
    publish("c.bin");
    platform.clock.advance(0.8);
    EXPECT_EQ(rows().size(), 2);
}

TEST_F(DownloadMonitorTest, PublishesOnlyWhenTheRowsChange) {
    QSignalSpy changed(&monitor(), &DownloadMonitor::rowsChanged);
    auto download = publish("x.bin");
    download->fraction = 0.5;
    // Ticks go on after the row appears, but only its appearance is a change: the fraction is 0.5
    // from the start and stays so.
    platform.clock.advance(2.0);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(DownloadMonitorTest, WatchesTheUserFoldersAndEachDestinationOnce) {
    const QString root = platform.root.path();
    const QStringList standard{downloads(),
                               root + "/Desktop",
                               root + "/Documents",
                               root + "/Videos",
                               root + "/Music",
                               root + "/Pictures",
                               root,
                               root + "/Applications"};
    EXPECT_EQ(platform.fileProgress.folders(), standard);
    const QString share = root + "/share";
    // Both paths need tidying before they are compared: share/./ becomes share, and Downloads with
    // a trailing slash is the folder already watched, so only one folder is added.
    SendStore::shared().setDestinations(
        {SendDestination{QUuid(), "Udział", share + "/./", {}, false, true},
         SendDestination{QUuid(), "Pobrane", downloads() + "/", {}, false, false}});
    EXPECT_EQ(platform.fileProgress.folders(), standard + QStringList{share});
    // Kept because the folder list alone would not tell an untouched subscription from a renewed
    // one.
    const auto tokens = platform.fileProgress.subscriptions.keys();

    SendStore::shared().setDestinations({});
    EXPECT_EQ(platform.fileProgress.folders(), standard);
    EXPECT_EQ(platform.fileProgress.subscriptions.firstKey(), tokens.first());  // left alone
}

// Leaving browsable empty means it is not known; such a volume is still watched, and only false
// hides it.
VolumeFacts volumeAt(const QString& path, std::optional<bool> browsable = std::nullopt) {
    VolumeFacts volume;
    volume.path = path;
    volume.isBrowsable = browsable;
    return volume;
}

TEST_F(DownloadMonitorTest, WatchesMountedVolumesWhileTheyAreMounted) {
    const QStringList standard = platform.fileProgress.folders();
    const QString stick = "/media/ola/PENDRIVE";
    platform.volumes.mount(volumeAt(stick));
    EXPECT_EQ(platform.fileProgress.folders(), standard + QStringList{stick});

    // Hidden volumes and the root file system are never watched.
    platform.volumes.mount(volumeAt("/boot/efi", false));
    platform.volumes.mount(volumeAt("/"));
    EXPECT_EQ(platform.fileProgress.folders(), standard + QStringList{stick});

    // Goes to the stick's folder and not to Downloads, so publish() cannot be used.
    auto copy = std::make_shared<FakeFileProgress>();
    copy->operation = Kind::copying;
    copy->url = QUrl::fromLocalFile(stick + "/film.mkv");
    platform.fileProgress.publish(stick, copy);
    QCoreApplication::processEvents();
    platform.clock.advance(0.8);
    ASSERT_EQ(rows().size(), 1);
    // The last part of the mount path names the destination.
    EXPECT_EQ(rows().first().destination, "PENDRIVE");

    platform.volumes.unmount(stick);
    EXPECT_EQ(platform.fileProgress.folders(), standard);
}

TEST_F(DownloadMonitorTest, WatchesTheVolumesMountedBeforeTheListCame) {
    const QStringList standard = platform.fileProgress.folders();
    // The monitor is already running by now, so it must take up a list that comes late as well.
    platform.volumes.attach(volumeAt("/run/media/ola/Zdjęcia"));
    platform.volumes.start();  // the list of what is mounted
    EXPECT_EQ(platform.fileProgress.folders(), standard + QStringList{"/run/media/ola/Zdjęcia"});
}

}  // namespace
