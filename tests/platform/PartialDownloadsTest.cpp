/*
 * Follows partial files in a temporary folder from their first sighting to their end, and checks
 * what each progress object says on the way. A test writes, renames or removes files, then calls
 * settle to have the changes handled, or poll to move the fake clock on by one interval first. The
 * subscription's callback puts a new download into one list, and the function it returns puts the
 * same object into another when the download ends. Comparing the two lists shows what began and
 * what finished.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fakes/FakePlatform.h"
#include "platform/linux/PartialDownloads.h"

namespace {

// One subscription to a temporary downloads folder; records what it hears.
class PartialDownloadsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Settles before returning, so that files already in the folder are dealt with before the test
    // changes anything.
    FileProgressCenter::Token subscribe() {
        const auto token =
            downloads.subscribe(folder.path(), [this](std::shared_ptr<FileProgress> progress) {
                started.append(progress);
                return [this, progress] { ended.append(progress); };
            });
        settle();
        return token;
    }
    QString path(const QString& name) { return folder.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(path(name));
        // Appends, so a second write to the same name makes the file grow instead of starting it
        // over.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
        file.write(bytes);
    }
    void settle() { downloads.flush(); }
    // The next look at the partial files' sizes.
    void poll() {
        platform.clock.advance(PartialDownloads::kPollInterval);
        settle();
    }

    // Declared before downloads, so the fake platform and its clock exist first and are destroyed
    // after it.
    FakePlatform platform;
    QTemporaryDir folder;
    PartialDownloads downloads;
    QList<std::shared_ptr<FileProgress>> started;
    QList<std::shared_ptr<FileProgress>> ended;
};

TEST(PartialDownloadsNames, KnowsTheBrowsersPartialFiles) {
    EXPECT_TRUE(PartialDownloads::isPartialFile("film.mkv.part"));
    EXPECT_TRUE(PartialDownloads::isPartialFile("Unconfirmed 1234.crdownload"));
    // A bare suffix has no file name in front of it, so it is not a partial file.
    EXPECT_FALSE(PartialDownloads::isPartialFile(".part"));
    EXPECT_FALSE(PartialDownloads::isPartialFile("film.mkv"));
    EXPECT_FALSE(PartialDownloads::isPartialFile("part"));
}

TEST_F(PartialDownloadsTest, NewPartialFileIsADownloadThatEndsWhenRenamed) {
    subscribe();
    write("film.mkv.part", "abc");
    settle();
    ASSERT_EQ(started.size(), 1);
    const auto& download = started.first();
    EXPECT_EQ(download->kind(), FileProgress::Kind::downloading);
    EXPECT_EQ(download->fileUrl(), QUrl::fromLocalFile(path("film.mkv")));
    EXPECT_TRUE(std::isnan(download->fractionCompleted()));  // no total is known

    write("film.mkv.part", "def");
    poll();
    EXPECT_EQ(started.size(), 1);
    // The final name appears as the partial one goes, which makes this a finished download: the
    // fraction jumps from unknown to 1.0.
    ASSERT_TRUE(QFile::rename(path("film.mkv.part"), path("film.mkv")));
    settle();
    ASSERT_EQ(ended.size(), 1);
    EXPECT_FALSE(download->isCancelled());
    EXPECT_EQ(download->fractionCompleted(), 1.0);
}

TEST_F(PartialDownloadsTest, RemovedWithoutItsFinalFileIsCancelled) {
    subscribe();
    write("Unconfirmed 77.crdownload", "x");
    settle();
    ASSERT_EQ(started.size(), 1);
    // No file named "Unconfirmed 77" takes its place, so this end counts as a cancellation.
    ASSERT_TRUE(QFile::remove(path("Unconfirmed 77.crdownload")));
    settle();
    ASSERT_EQ(ended.size(), 1);
    EXPECT_TRUE(started.first()->isCancelled());
}

TEST_F(PartialDownloadsTest, AFileMadeFullLengthAtOnceTellsHowMuchHasArrived) {
    subscribe();
    constexpr qint64 kLength = 1 << 20;
    {
        QFile file(path("big.iso.part"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Resizing sets the full length without storing data; only the quarter written next takes
        // up space. The fraction compares stored space with length: 256 KiB of 1 MiB is 0.25.
        ASSERT_TRUE(file.resize(kLength));
        file.write(QByteArray(kLength / 4, 'x'));
    }
    // Where the file system fills the gap with real blocks, the fraction is NaN and there is
    // nothing to measure.
    if (std::isnan(PartialDownloads::storedFraction(path("big.iso.part"))))
        GTEST_SKIP() << "the file system here keeps no holes";
    settle();
    ASSERT_EQ(started.size(), 1);
    EXPECT_NEAR(started.first()->fractionCompleted(), 0.25, 0.02);

    {
        QFile file(path("big.iso.part"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Writes the third quarter and leaves the second a hole. Stored are now 2 of 4 quarters,
        // 0.5, although the data reaches up to 0.75 of the length.
        file.seek(kLength / 2);
        file.write(QByteArray(kLength / 4, 'x'));
    }
    poll();
    EXPECT_NEAR(started.first()->fractionCompleted(), 0.5, 0.02);
}

TEST_F(PartialDownloadsTest, LeftoverPartialFileCountsOnlyOnceItGrows) {
    write("old.zip.part", "stale");
    write("notes.txt", "not a download");
    subscribe();
    poll();
    EXPECT_TRUE(started.isEmpty());
    // The idle clock shows that a file which was there before subscribing costs no timer until it
    // grows.
    EXPECT_EQ(platform.clock.activeTimerCount(), 0);  // a leftover is not polled
    write("old.zip.part", "resumed");
    settle();
    EXPECT_EQ(started.size(), 1);
    EXPECT_EQ(platform.clock.activeTimerCount(), 1);  // one in progress is
}

TEST_F(PartialDownloadsTest, UnsubscribingEndsWhatItFollowed) {
    const FileProgressCenter::Token token = subscribe();
    write("a.part", "1");
    settle();
    ASSERT_EQ(started.size(), 1);
    downloads.unsubscribe(token);
    // The file a.part is still there; the end comes from unsubscribing itself, with no settle
    // needed.
    EXPECT_EQ(ended.size(), 1);
    write("b.part", "2");
    poll();
    EXPECT_EQ(started.size(), 1);
}

}  // namespace
