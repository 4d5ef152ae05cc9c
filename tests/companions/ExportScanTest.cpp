/*
 * Feeds a scanner of export folders with made-up listings at chosen times and checks which files
 * it follows, reports as growing and announces as finished. The scanner remembers files from one
 * scan to the next, so a test lays out files, scans, changes them and scans again, with the times
 * going forward. Growth, rate and settling are judged from the scans that saw a change. Nothing is
 * read from disk, and no real time passes.
 */
#include <gtest/gtest.h>

#include <QMap>

#include "companions/editors/ExportScan.h"

namespace {

// Zero for the times in these tests: both a file's last write and the moment of a scan are given
// in seconds after it.
const QDateTime kStart(QDate(2026, 12, 16), QTime(9, 0));

// Folders as the test lays them out: each file's size and when it was last
// written, in seconds from the start. A folder not laid out cannot be listed.
class FakeFolders {
public:
    // Putting the same name again replaces the entry, which is how a test makes a file grow,
    // shrink or be rewritten.
    void put(const QString& folder, const QString& name, qint64 size, double modified) {
        m_files[folder][name] = {folder + "/" + name, size,
                                 kStart.addMSecs(qint64(modified * 1000))};
    }
    // Only the file goes. The folder stays laid out, so it is listed as empty and not as
    // unlistable.
    void remove(const QString& folder, const QString& name) { m_files[folder].remove(name); }
    ExportScan::Listing listing() const {
        // The lambda reads the folders when it is called, so it shows later changes and must not
        // outlive this object. An unknown folder gives no list at all, which differs from an empty
        // list.
        return [this](const QString& folder) -> std::optional<QList<ExportScan::Item>> {
            if (!m_files.contains(folder)) return {};
            return m_files[folder].values();
        };
    }

private:
    QMap<QString, QMap<QString, ExportScan::Item>> m_files;
};

// Runs scans of the folders at the times given, in seconds from the start.
struct Scanner {
    // Carries what is known of the files between scans, so each sequence that is to start fresh
    // needs a Scanner of its own.
    ExportScan scan;
    FakeFolders folders;
    QStringList watched{"/movies"};
    bool images = false;
    bool audio = false;

    // Seconds become whole milliseconds, fine enough for the boundaries tested, such as 6.9
    // against 7.
    ExportScan::Result at(double seconds) {
        return scan.scan(watched, images, audio, kStart.addMSecs(qint64(seconds * 1000)),
                         folders.listing());
    }
};

QStringList pathsOf(const QList<ExportScan::Finished>& finished) {
    QStringList paths;
    for (const auto& file : finished) paths << file.path;
    return paths;
}

}  // namespace

TEST(ExportScan, AVideoGrowsAndIsFinishedAtTheSecondScanAfterItsLastGrowth) {
    Scanner s;
    s.folders.put("/movies", "cut.mov", 100, 0);
    ExportScan::Result r = s.at(1);
    EXPECT_TRUE(r.growing.isEmpty()) << "a new video has not grown yet";
    EXPECT_EQ(r.tracked, 1);

    s.folders.put("/movies", "cut.mov", 3100, 3);
    r = s.at(4);
    ASSERT_EQ(r.growing.size(), 1);
    // The rate is the growth between two scans over the time between them, not over the write
    // times: (3100 - 100) bytes in 4 - 1 seconds is 1000 a second.
    EXPECT_EQ(r.growing[0], (ExportScan::Growing{"cut.mov", 3100, 1000}));

    r = s.at(7);
    EXPECT_EQ(r.growing.size(), 1) << "3 s after the growth it still counts as growing";
    EXPECT_TRUE(r.finished.isEmpty());

    // Six seconds after the scan that saw the growth, the file has been still long enough.
    r = s.at(10);
    EXPECT_TRUE(r.growing.isEmpty());
    ASSERT_EQ(r.finished.size(), 1);
    EXPECT_EQ(r.finished[0].path, "/movies/cut.mov");
    EXPECT_EQ(r.finished[0].size, 3100);
    // First seen at 1 and last seen growing at 4, which makes 3. The wait before the announcement
    // is not part of it.
    EXPECT_DOUBLE_EQ(r.finished[0].elapsed, 3) << "from first sight to the last growth";

    EXPECT_TRUE(s.at(13).finished.isEmpty()) << "announced once";
}

// Being still is not enough for a video: it must have been seen growing first. That keeps a
// finished video that merely turned up in the folder from being announced as an export.
TEST(ExportScan, AVideoThatNeverGrowsIsNeverFinished) {
    Scanner s;
    s.folders.put("/movies", "still.mp4", 500, 0);
    for (double t : {1, 4, 7, 10, 13}) EXPECT_TRUE(s.at(t).finished.isEmpty());
}

TEST(ExportScan, ThresholdsAtTheirBoundaries) {
    struct Case {
        const char* name;
        double modified;  // seconds from the start
        double firstScan;
        // A file not yet followed is taken up only if it was written less than 8 s before the
        // scan: 8 - 0.1 = 7.9 passes, 8 - 0 = 8 does not.
        bool tracked;
    } cases[] = {
        {"new 7.9 s before", 0.1, 8, true},
        {"new exactly 8 s before", 0, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scanner s;
        s.folders.put("/movies", "a.mov", 10, c.modified);
        EXPECT_EQ(s.at(c.firstScan).tracked, c.tracked ? 1 : 0);
    }

    // A followed file is dropped once it was written 600 s ago.
    Scanner s;
    s.folders.put("/movies", "a.mov", 10, 0);
    EXPECT_EQ(s.at(1).tracked, 1);
    // The 8 s limit is for new files only. This one was taken up at 1 s and stays although it has
    // not changed since.
    EXPECT_EQ(s.at(599.9).tracked, 1);
    EXPECT_EQ(s.at(600).tracked, 0);

    // Unchanged exactly 4 s after its growth: finished at that scan.
    Scanner settled;
    settled.folders.put("/movies", "b.mov", 10, 0);
    settled.at(1);
    settled.folders.put("/movies", "b.mov", 20, 2);
    // The wait starts at this scan and not at the write at 2: at 6.9 the write is 4.9 s old, yet
    // only 3.9 s have passed since the growth was seen.
    settled.at(3);
    EXPECT_TRUE(settled.at(6.9).finished.isEmpty());
    EXPECT_EQ(settled.at(7).finished.size(), 1);
}

TEST(ExportScan, ImagesAndAudioCountOnlyWhileAllowedAndStartAsGrown) {
    Scanner s;
    s.folders.put("/movies", "poster.png", 800, 0);
    s.folders.put("/movies", "mix.wav", 900, 0);
    EXPECT_EQ(s.at(1).tracked, 0);

    s.images = true;
    s.audio = true;
    // Both files were passed over at the first scan and are taken up now, as their write is only 2
    // s old.
    ExportScan::Result r = s.at(2);
    ASSERT_EQ(r.growing.size(), 2) << "a new image or audio file counts as growing";
    EXPECT_EQ(r.growing[0].name, "mix.wav") << "sorted by name";
    EXPECT_EQ(s.at(5).growing.size(), 2);
    r = s.at(8);
    ASSERT_EQ(pathsOf(r.finished), QStringList({"/movies/mix.wav", "/movies/poster.png"}));
    // A file that starts as grown has its first sight and its last growth at the same scan, so
    // nothing lies between them.
    for (const auto& file : r.finished) EXPECT_EQ(file.elapsed, 0) << "arrived complete";

    // Images no longer allowed: the image is forgotten at that scan.
    s.folders.put("/movies", "poster.png", 1600, 9);
    s.images = false;
    // The one left is the audio file: an announced file goes on being followed. The image was
    // rewritten a second earlier, but its kind is no longer allowed.
    EXPECT_EQ(s.at(10).tracked, 1);
}

TEST(ExportScan, AShrinkRestartsTheWaitWithANegativeRateAndKeepsGrew) {
    Scanner s;
    s.folders.put("/movies", "a.mov", 1000, 0);
    s.at(1);
    s.folders.put("/movies", "a.mov", 400, 2);
    ExportScan::Result r = s.at(4);
    EXPECT_TRUE(r.growing.isEmpty()) << "a shrink alone is no growth";
    s.folders.put("/movies", "a.mov", 900, 5);
    r = s.at(5);
    ASSERT_EQ(r.growing.size(), 1);
    EXPECT_DOUBLE_EQ(r.growing[0].rate, 500);  // 500 bytes in 1 s since the shrink
    s.folders.put("/movies", "a.mov", 800, 6);
    r = s.at(6.2);
    ASSERT_EQ(r.growing.size(), 1) << "grew is kept";
    // 100 bytes fewer over the 1.2 s since the last scan, about -83 a second. The file is still
    // listed as growing because it grew before.
    EXPECT_DOUBLE_EQ(r.growing[0].rate, -100 / 1.2);
    // The last growth is 5 s back, but the shrink at 6.2 only 3.8 s, so the file is not ready. At
    // 10.2 the 4 s are complete.
    EXPECT_TRUE(s.at(10).finished.isEmpty()) << "the wait began again at the shrink";
    EXPECT_EQ(s.at(10.2).finished.size(), 1);
}

// The result follows the order of the watched folders: sorted by path, "/desk/z.mov" would come
// first. The second "/movies" must not bring its file in again.
TEST(ExportScan, AFolderListedTwiceAnnouncesItsFileOnceAndOrderFollowsTheFolders) {
    Scanner s;
    s.watched = {"/movies", "/desk", "/movies"};
    s.folders.put("/desk", "z.mov", 10, 0);
    s.folders.put("/movies", "a.mov", 10, 0);
    s.at(1);
    s.folders.put("/desk", "z.mov", 20, 2);
    s.folders.put("/movies", "a.mov", 20, 2);
    s.at(3);
    const ExportScan::Result r = s.at(7);
    EXPECT_EQ(pathsOf(r.finished), QStringList({"/movies/a.mov", "/desk/z.mov"}));
}

TEST(ExportScan, FilesGoneOrInAFolderThatCannotBeListedAreForgotten) {
    Scanner s;
    // "/missing" is never laid out, so its listing gives nothing. The scan has to go on and still
    // find the file in the other folder.
    s.watched = {"/movies", "/missing"};
    s.folders.put("/movies", "a.mov", 10, 0);
    EXPECT_EQ(s.at(1).tracked, 1);
    s.folders.remove("/movies", "a.mov");
    EXPECT_EQ(s.at(4).tracked, 0);
}

// A file whose writer closed it, or that was moved into place, is complete:
// a picture is finished at once, whatever it was before; a video still has
// to settle, as its writer may come back to it.
TEST(ExportScan, AnImageItsWriterFinishedIsFinishedAtOnce) {
    Scanner s;
    s.images = true;
    const QSet<QString> poster = {"/movies/poster.png"};
    // Does what Scanner::at does, but also hands over the paths whose writers are done with them.
    const auto scanAt = [&s](double seconds, const QSet<QString>& written) {
        return s.scan.scan(s.watched, s.images, s.audio, kStart.addMSecs(qint64(seconds * 1000)),
                           s.folders.listing(), written);
    };
    s.folders.put("/movies", "poster.png", 800, 0);
    // Half a second after the write and at its very first sight the picture is finished, so it
    // skips the 4 s wait and is not listed as growing.
    ExportScan::Result r = scanAt(0.5, poster);
    ASSERT_EQ(pathsOf(r.finished), QStringList{"/movies/poster.png"});
    EXPECT_EQ(r.finished[0].elapsed, 0);
    EXPECT_TRUE(r.growing.isEmpty());
    EXPECT_TRUE(scanAt(3.5, {}).finished.isEmpty()) << "announced once";
    EXPECT_TRUE(scanAt(6.5, {}).finished.isEmpty());

    // Exported again over itself, to the byte the same size.
    s.folders.put("/movies", "poster.png", 800, 20);
    EXPECT_TRUE(scanAt(20.2, {}).finished.isEmpty()) << "without its writer's word, unseen";
    s.folders.put("/movies", "poster.png", 800, 21);
    // The size is the same as before, so it is the newer write time together with the writer's
    // word that makes this a new export.
    EXPECT_EQ(scanAt(21.2, poster).finished.size(), 1);
    // The path is reported again, but the write time is still 21, so the file counts as announced
    // already.
    EXPECT_TRUE(scanAt(21.4, poster).finished.isEmpty()) << "the same write is not told twice";

    // A picture seen growing, then closed.
    s.folders.put("/movies", "big.png", 100, 30);
    scanAt(30.1, {});
    s.folders.put("/movies", "big.png", 9000, 31);
    // Its growth is noticed in this same scan and would start the wait, but the writer's word ends
    // it at once.
    EXPECT_EQ(pathsOf(scanAt(31.1, {"/movies/big.png"}).finished), QStringList{"/movies/big.png"});

    s.folders.put("/movies", "cut.mov", 100, 40);
    scanAt(40.1, {});
    s.folders.put("/movies", "cut.mov", 3100, 41);
    // The same word is given for a video that grew just now, and it still has to stay unchanged
    // for its 4 s.
    EXPECT_TRUE(scanAt(41.1, {"/movies/cut.mov"}).finished.isEmpty()) << "a video settles";
}
