/*
 * Tests the measurement of a volume's write and read speed at three levels: the routine itself,
 * the shared object that runs it for a volume and signals its state, and the panel that shows the
 * outcome. The file operations count their calls and can be told to fail at a given one, while the
 * files themselves are real and lie in temporary folders. The routine gets its clock from the
 * test, so its result is exact; through the shared object the speed is only known to be above
 * zero.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "companions/editors/MediaDrives.h"
#include "companions/editors/MediaDrivesPanelModel.h"
#include "companions/editors/SpeedTest.h"
#include "fakes/FakePlatform.h"
#include "fakes/FaultyFileOperations.h"
#include "platform/Platform.h"
#include "support/ViewHarness.h"

namespace {

using Op = FaultyFileOperations::Op;
using Kind = MediaDrives::SpeedState::Kind;

// Four of these blocks are 262144 bytes, which in one second make 0.262144 MB/s, with a megabyte
// of a million bytes.
constexpr size_t kBlock = 64 * 1024;

class SpeedTestTest : public testing::Test {
protected:
    // In order: folder, file name, block size, number of blocks and the space to keep free.
    SpeedTest::Plan plan() const {
        return {QFile::encodeName(folder.path()).toStdString(), ".Brimlet-test-predkosci-X", kBlock,
                4, 0};
    }
    std::optional<SpeedTest::Result> run(const SpeedTest::Plan& p) {
        // The first callback is the clock: it returns the count and then adds one, so two looks in
        // a row lie exactly a second apart. The second is called as the read phase begins.
        return SpeedTest::run(
            p, files, [this] { return ticks++; }, [this] { ++readings; });
    }
    // The test file's name starts with a dot. Without the Hidden filter the list would be empty
    // even if the file had been left behind.
    QStringList left() const {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder;
    FaultyFileOperations files;
    double ticks = 0;  // each look at the clock is a second later
    int readings = 0;
};

TEST_F(SpeedTestTest, WritesReadsBackAndRemovesTheFile) {
    // 4 × 64 KiB in one second each way.
    EXPECT_EQ(run(plan()), (SpeedTest::Result{0.262144, 0.262144}));
    EXPECT_EQ(readings, 1);
    EXPECT_EQ(files.calls(Op::Write), 4);
    // At least four, because a further read may be needed to meet the end of the file.
    EXPECT_GE(files.calls(Op::Read), 4);
    EXPECT_TRUE(left().isEmpty());
}

TEST_F(SpeedTestTest, AnyFailingStepFailsTheTestAndTheFileIsStillRemoved) {
    const struct {
        Op op;
        int call;
        int error;
        int readings;  // whether the read phase began
    } cases[] = {
        {Op::Write, 3, ENOSPC, 0},
        {Op::Sync, 1, EIO, 0},
        {Op::OpenForReading, 1, EACCES, 1},
        // An error while reading is not a shorter file read fast.
        {Op::Read, 2, EIO, 1},
    };
    for (const auto& c : cases) {
        // Call numbers in the table count from the start of a case, so the fake is reset before
        // each; the readings counter belongs to the fixture and is cleared by hand.
        files.reset();
        readings = 0;
        files.failAt(c.op, c.call, c.error);
        // No half result: when reading fails, the write speed already measured is dropped too.
        EXPECT_EQ(run(plan()), std::nullopt) << int(c.op);
        // Syncing belongs to the write phase, so its failure leaves the count at 0. The read phase
        // is announced before the file is opened, so a failed open already counts 1.
        EXPECT_EQ(readings, c.readings) << int(c.op);
        EXPECT_TRUE(left().isEmpty()) << int(c.op);
    }
}

TEST_F(SpeedTestTest, NeverFillsTheVolumeNorTakesOverAnExistingName) {
    SpeedTest::Plan tight = plan();
    // Keeping all the free space leaves the test short by its own 262144 bytes, and it has to give
    // up before creating anything.
    tight.reserve = *files.availableSpace(tight.folder.c_str());
    EXPECT_EQ(run(tight), std::nullopt);
    EXPECT_EQ(files.calls(Op::CreateExclusive), 0);

    // A link planted under the name: not followed, not removed.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("precious");
    QFile(target).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(target, folder.filePath(".Brimlet-test-predkosci-X")));
    EXPECT_EQ(run(plan()), std::nullopt);
    EXPECT_EQ(files.calls(Op::Write), 0);
    // Clean-up may remove only a file that the run created itself; here the exclusive creation
    // failed, so the name belongs to someone else.
    EXPECT_EQ(QFileInfo(folder.filePath(".Brimlet-test-predkosci-X")).symLinkTarget(), target);
    EXPECT_EQ(QFileInfo(target).size(), 0);
}

class MediaDrivesTest : public testing::Test {
protected:
    MediaDrivesTest() { drives.setTestSize(kBlock, 4, 0); }

    // Until the volume's test has ended.
    MediaDrives::SpeedState finished(const QString& id) {
        // wait() runs the event loop, where the state changes arrive. After ten seconds without
        // one the loop ends and returns the state as Running, so the caller's expectation fails
        // instead of the test hanging.
        QSignalSpy changes(&drives, &MediaDrives::speedChanged);
        while (drives.speed(id).kind == Kind::Running)
            if (!changes.wait(10000)) break;
        return drives.speed(id);
    }

    // Members are built in the order written: the fake platform first, then the file operations
    // installed over it, then the shared object under test.
    FakePlatform platform;
    FaultyFileOperations& files = []() -> FaultyFileOperations& {
        auto fake = std::make_unique<FaultyFileOperations>();
        // Ownership moves to Platform on the next line; the reference keeps the fake within reach
        // for counting and failing calls.
        FaultyFileOperations& ref = *fake;
        Platform::install<FileOperations>(std::move(fake));
        return ref;
    }();
    MediaDrives& drives = MediaDrives::shared();
    QTemporaryDir mount;
};

TEST_F(MediaDrivesTest, ListsInternalVolumesFirstEachGroupByName) {
    platform.localVolumes.volumes = {{"/media/b", "b", 10, 5, false},
                                     {"/media/A", "A", 10, 5, false},
                                     {"/", "a", 10, 5, true},
                                     {"/home", "Z", 10, 5, true}};
    drives.refresh();
    QStringList names;
    for (const LocalVolume& volume : drives.volumes()) names << volume.name;
    // Names compare by character code, so the capital Z comes before the small a. A comes after
    // both because its volume is not internal.
    EXPECT_EQ(names, QStringList({"Z", "a", "A", "b"}));
}

TEST_F(MediaDrivesTest, ATestRunsOnceAtATimeOnTheChosenVolume) {
    const LocalVolume volume{mount.path(), "Karta", 100, 50, false};
    platform.localVolumes.volumes = {volume};
    drives.runSpeedTest(volume);
    // The state changes within the call itself, before any event is processed.
    EXPECT_EQ(drives.speed(volume.path), (MediaDrives::SpeedState{Kind::Running, "Zapis…", {}}));
    drives.runSpeedTest(volume);  // ignored while running
    const MediaDrives::SpeedState done = finished(volume.path);
    EXPECT_EQ(done.kind, Kind::Done);
    EXPECT_GT(done.result.write, 0);
    // One creation and four writes prove that the second call started no run of its own.
    EXPECT_EQ(files.calls(Op::CreateExclusive), 1);
    EXPECT_EQ(files.calls(Op::Write), 4);
    // The file was written on the volume and is gone; the list is read again.
    EXPECT_TRUE(QDir(mount.path())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
    EXPECT_EQ(drives.volumes(), QList<LocalVolume>{volume});
}

TEST_F(MediaDrivesTest, AReadErrorShowsAsFailedAndATapTestsAgain) {
    const LocalVolume volume{mount.path(), "Karta", 100'000'000'000, 60'000'000'000, false};
    platform.localVolumes.volumes = {volume};
    // Only the first read fails, so the second run below gets through without a reset.
    files.failAt(Op::Read, 1, EIO);
    ViewHarness view("MediaDrivesPanel.qml", {400, 120});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    QMetaObject::invokeMethod(view.find("test"), "clicked");
    EXPECT_EQ(finished(volume.path).kind, Kind::Failed);
    EXPECT_TRUE(view.find("failed")->isVisible());
    EXPECT_FALSE(view.find("test")->isVisible());

    // The button is hidden after a failure, so the repeat goes through the model.
    view.root()->property("model").value<MediaDrivesPanelModel*>()->test(volume.path);
    // Read before the event loop runs again, so the panel still shows the write phase.
    EXPECT_EQ(view.find("phase")->property("text").toString(), "Zapis…");
    EXPECT_EQ(finished(volume.path).kind, Kind::Done);
    EXPECT_TRUE(view.find("result")->isVisible());
}

TEST(MediaDrivesPanelTest, LowOnSpaceBelow20GBOr5PercentAndSpeedsCutToWholeMegabytes) {
    const struct {
        qint64 total;
        qint64 free;
        bool low;
    } cases[] = {
        {1'000'000'000'000, 30'000'000'000, true},  // 3 % although 30 GB are free
        {64'000'000'000, 19'000'000'000, true},     // 30 % but under 20 GB
        {100'000'000'000, 50'000'000'000, false},
        {0, 0, true},
    };
    // Either limit is enough: under 20 GB free or under 5 % of the total. A volume of size zero
    // has no meaningful share, but its 0 bytes free are under 20 GB and make it low.
    for (const auto& c : cases)
        EXPECT_EQ(MediaDrivesPanelModel::isLowOnSpace({"/x", "x", c.total, c.free, false}), c.low)
            << c.total << " " << c.free;
    // Cut, not rounded: 2875.9 would otherwise show as 2876.
    EXPECT_EQ(MediaDrivesPanelModel::speedText("↑", 2875.9), "↑ 2875 MB/s");
}

}  // namespace
