/*
 * Runs the settings file and the clipboard's image index against storage that refuses writes, and
 * against links, FIFOs, folders and device nodes that stand where a plain file is expected. Two
 * scenarios on the fixture take a FullDisk, so the same steps run on a tmpfs that is really full
 * and under a file size limit. Both write a good file, fill the disk, make a change, check that
 * the old bytes remain, then free the room and read the change back through a new object. The link
 * tests share a third helper, which compares the kinds of link and target before and after a
 * write.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <csignal>
#include <functional>

#include "fakes/FakeClock.h"
#include "fakes/FakePlatform.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/UserDefaults.h"
#include "support/ClipboardPoll.h"
#include "widgets/ClipboardService.h"

namespace {

// Gives an empty array both for a file that can't be opened and for an empty one. Two results that
// are equal prove something only once one is known to hold text, which is why both scenarios first
// check `before` for an expected word.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// lstat() does not follow a link, so a link reports S_IFLNK whatever it leads to. A path with
// nothing there gives 0, which lets a missing target be compared before and after like any other
// kind.
mode_t typeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// A disk that fills up: a small tmpfs of its own (needs root), or, without
// root, a limit on the size of any file this process writes, which fails
// writes past it the way a full disk does.
class FullDisk {
public:
    virtual ~FullDisk() = default;
    virtual QString folder() const = 0;
    // Fills the disk (or lowers the limit) so that no more than a few bytes fit.
    virtual void fill() = 0;
    // Gives the room back. Both versions may be called again, or without a fill() before.
    virtual void free() = 0;
};

class SmallTmpfs : public FullDisk {
public:
    // False when the mount was refused. The tests skip then, because the folder would lie on the
    // ordinary disk and fill() would go on writing until that one was full.
    bool mounted = false;
    QTemporaryDir dir;
    SmallTmpfs() {
        // Mounted over the temporary folder itself, so paths under dir lead into the tmpfs from
        // here on. 256k is 64 blocks of 4096 bytes, so fill() ends after 64 blocks at most.
        mounted = ::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0,
                          "size=256k") == 0;
    }
    ~SmallTmpfs() override {
        // Runs before `dir` is destroyed, so the folder is no longer a mount point when it is
        // removed. MNT_DETACH lets the unmount go through even if a file inside is still open.
        if (mounted) ::umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH);
    }
    QString folder() const override { return dir.path(); }
    void fill() override {
        QFile filler(dir.filePath("filler"));
        // Unbuffered, so write() returns what the file system really took. With a buffer, QFile
        // could accept a block that no longer fits and the loop below would learn of it late.
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        // Ends at the first block that is not taken whole, be it a short write or -1.
        while (filler.write(block) == block.size()) {
        }
    }
    void free() override { QFile::remove(dir.filePath("filler")); }
};

class FileSizeLimit : public FullDisk {
public:
    QTemporaryDir dir;
    rlimit saved{};
    // Kept so that the destructor can put back whatever handled SIGXFSZ before.
    void (*savedHandler)(int) = nullptr;
    FileSizeLimit() {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        savedHandler = std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
    }
    ~FileSizeLimit() override {
        // The limit is lifted before the handler returns: the default action of SIGXFSZ ends the
        // process, so no write may meet the limit once it is back.
        free();
        std::signal(SIGXFSZ, savedHandler);
    }
    QString folder() const override { return dir.path(); }
    void fill() override {
        rlimit tight = saved;
        // Lowers the soft limit and keeps the hard one, so free() can raise it again without root.
        // The limit holds for the whole process and in every folder, not just in `dir`.
        tight.rlim_cur = 16;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    }
    void free() override { ::setrlimit(RLIMIT_FSIZE, &saved); }
};

// The fake platform's clock moves when a test advances it, so delayed writes and retries come due
// at a chosen step and not after real waiting.
class DiskFaultTest : public ::testing::Test {
public:
    FakePlatform platform;

    // Settings written, the disk filled, a change made: the old file stays,
    // the problem shows, and the change is written once there is room.
    void expectSettingsSurvive(FullDisk& disk) {
        const QString path = disk.folder() + "/Brimlet/settings.json";
        QByteArray before;
        {
            UserDefaults d(path);
            d.setValue("todo.items", QByteArray("[\"kup mleko\"]"));
            d.setValue("note", QString("notatka"));
            // Writes at once instead of after the delay, so `before` is a whole file from a time
            // when there was room.
            d.flush();
            before = readAll(path);
            ASSERT_TRUE(before.contains("notatka"));

            disk.fill();
            QSignalSpy problems(&d, &UserDefaults::problemChanged);
            d.setValue("todo.items", QByteArray("[\"kup mleko\", \"oddaj książkę\"]"));
            platform.clock.advance(UserDefaults::kWriteDelay);
            // QSignalSpy::wait() counts a signal that arrives after it was called, so the failure
            // has to come through the event loop and not from inside advance().
            ASSERT_TRUE(problems.wait(5000));
            EXPECT_TRUE(d.problem().startsWith("Nie udało się zapisać ustawień"))
                << d.problem().toStdString();
            EXPECT_EQ(readAll(path), before) << "the old file stays byte for byte";
            // QDir::Hidden brings names with a leading dot into the list, where a temporary file
            // could otherwise go unseen.
            EXPECT_EQ(QDir(disk.folder() + "/Brimlet").entryList(QDir::Hidden | QDir::Files),
                      QStringList{"settings.json"})
                << "no temporary file is left behind";

            d.flush();  // a quit while the disk is still full
            EXPECT_EQ(readAll(path), before);
            // Room returns while `d` is still alive. No flush() and no clock step follows, so the
            // pending change has to reach the file as `d` is destroyed.
            disk.free();
        }  // the quit once there is room again
        // A new object knows just what the file holds. The untouched "note" is checked too, since
        // a write replaces the values together.
        UserDefaults after(path);
        EXPECT_EQ(after.data("todo.items"), "[\"kup mleko\", \"oddaj książkę\"]");
        EXPECT_EQ(after.stringValue("note"), "notatka");
    }

    // Image files copied, the disk filled, another copied: the old index
    // stays, the problem shows, and the write is tried again until it
    // succeeds, and at quit; the next start brings every image back.
    void expectClipboardIndexSurvives(FullDisk& disk) {
        // Comes before the service is asked for, so that its index lies on the disk under test.
        Platform::install<Paths>(Paths::underRoot(disk.folder()));
        QTemporaryDir pictures;  // a disk of their own, as the user's pictures are
        QStringList images;
        // All three pictures are saved before the first fill(): under FileSizeLimit a PNG saved
        // later would hit the 16-byte limit as well, although it lies in another folder.
        for (const char* name : {"a.png", "b.png", "c.png"}) {
            images << pictures.filePath(name);
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::blue);
            ASSERT_TRUE(image.save(images.last()));
        }
        ClipboardService& service = ClipboardService::shared();
        const QString path = service.indexPath();
        // Puts a file URL, not pixels, on the fake pasteboard and makes the service look at it
        // now. A failed ASSERT in here leaves the lambda, not the scenario.
        auto copyImage = [&](const QString& image) {
            auto contents = std::make_unique<QMimeData>();
            contents->setUrls({QUrl::fromLocalFile(image)});
            platform.pasteboard.write(std::move(contents));
            ASSERT_TRUE(pollClipboard(service));
        };
        // Waits up to 5 seconds for a problem to appear (true) or to go (false). With `shown` true
        // and a problem set, isEmpty() is false, false != true holds, and the wait ends.
        auto problemShown = [&](bool shown) {
            return QTest::qWaitFor([&] { return service.problem().isEmpty() != shown; }, 5000);
        };

        copyImage(images[0]);
        service.flush();
        const QByteArray before = readAll(path);
        ASSERT_TRUE(before.contains("a.png")) << before.toStdString();

        disk.fill();
        copyImage(images[1]);
        ASSERT_TRUE(problemShown(true));
        EXPECT_TRUE(service.problem().startsWith("Nie udało się zapisać listy obrazów schowka"))
            << service.problem().toStdString();
        EXPECT_EQ(readAll(path), before) << "the old index stays byte for byte";
        EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Hidden | QDir::Files),
                  QStringList{"clipboard-images.json"})
            << "no temporary file is left behind";

        disk.free();
        // Brings the retry due on the fake clock. The room was freed first, as a retry on a full
        // disk would fail and put the next one off.
        platform.clock.advance(ClipboardService::kIndexRetryDelay);
        ASSERT_TRUE(problemShown(false)) << "the retry succeeded";
        EXPECT_TRUE(readAll(path).contains("b.png"));

        disk.fill();
        copyImage(images[2]);
        ASSERT_TRUE(problemShown(true));
        disk.free();
        // `service` must not be used after this line; shared() below hands out the service of the
        // next start, which has to learn of the images from the index.
        ServiceRegistry::reset();  // the quit, before a retry was due
        EXPECT_TRUE(readAll(path).contains("c.png"));

        ClipboardService& next = ClipboardService::shared();
        next.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return next.items().size() == 3; }, 5000));
        QStringList restored;
        for (const ClipItem& item : next.items()) restored << item.text;
        // Newest first: c.png was copied last. Having b.png and c.png here shows that neither
        // failed write cost an entry.
        EXPECT_EQ(restored, (QStringList{"c.png", "b.png", "a.png"}));
    }

    // Writes settings through a link at `path` to `target`.
    void expectWrittenThroughLinkOnlyToAFile(const QString& path, const QString& target,
                                             bool written) {
        // Taken before the link is made and used; 0 when the target is missing, and then it must
        // still be missing afterwards.
        const mode_t type = typeOf(target);
        ASSERT_TRUE(QFile::link(target, path));
        {
            // `d` is gone before the kinds are compared, so a write at its destruction is covered
            // as well as the flush().
            UserDefaults d(path);
            d.setValue("note", QString("notatka"));
            d.flush();
            // Written, at most the damaged file set aside is told of.
            EXPECT_EQ(d.problem().isEmpty() || d.problem().contains(".corrupt-"), written)
                << d.problem().toStdString();
            EXPECT_EQ(d.problem().contains("dowiązanie"), !written) << d.problem().toStdString();
        }
        EXPECT_EQ(typeOf(path), mode_t(S_IFLNK)) << "the link stays a link";
        EXPECT_EQ(typeOf(target), type) << "its target keeps its kind";
        // Opening a FIFO for reading would block until some writer came, so the content is read
        // just where a regular file is expected.
        if (written) {
            EXPECT_TRUE(readAll(target).contains("notatka"));  // never read a FIFO
        }
        // QDir::System is needed because Qt otherwise leaves out links that lead to a FIFO, a
        // device or nothing, and the link itself would be missing from the list.
        QStringList left =
            QDir(QFileInfo(path).path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // A damaged file set aside may be left over from an earlier case too, since the folder is
        // shared and just the link is removed at the end.
        left.removeIf([](const QString& name) { return name.contains(".corrupt-"); });
        EXPECT_EQ(left, QStringList{QFileInfo(path).fileName()}) << "no temporary file left";
        // Removes the link and not its target, which frees the path for the next case's link.
        QFile::remove(path);
    }
};

TEST_F(DiskFaultTest, AFullFileSystemKeepsTheOldSettingsWhole) {
    SmallTmpfs disk;
    if (!disk.mounted) GTEST_SKIP() << "mounting a tmpfs needs root";
    expectSettingsSurvive(disk);
}

// A to-do added on a full disk, then the quit (a logout's SIGTERM): the
// change waits in the runtime folder and comes back once there is room.
TEST_F(DiskFaultTest, AQuitOnAFullDiskKeepsWhatWasTypedForTheNextStart) {
    SmallTmpfs disk;
    if (!disk.mounted) GTEST_SKIP() << "mounting a tmpfs needs root";
    QTemporaryDir runtime;
    const QString path = disk.folder() + "/Brimlet/settings.json";
    // Lies outside the small tmpfs, so it can still be written while the settings' own disk is
    // full.
    const QString unsaved = runtime.filePath("brimlet-unsaved-settings.json");
    {
        UserDefaults d(path, {}, unsaved);
        d.setValue("todo.items", QByteArray("[\"kup mleko\"]"));
        d.flush();
        disk.fill();
        d.setValue("todo.items", QByteArray("[\"kup mleko\", \"oddaj książkę\"]"));
        d.flush();  // the quit
        EXPECT_TRUE(d.problem().startsWith("Nie udało się zapisać ustawień"));
    }
    EXPECT_TRUE(QFile::exists(unsaved));
    disk.free();
    // Given the same `unsaved` path, it has to prefer the waiting change over the older value in
    // settings.json, which holds one item.
    UserDefaults next(path, {}, unsaved);
    EXPECT_EQ(next.data("todo.items"), "[\"kup mleko\", \"oddaj książkę\"]");
    EXPECT_TRUE(next.problem().contains("przywrócone")) << next.problem().toStdString();
    next.flush();
    // Opened without the `unsaved` path, so both items must now come from settings.json itself.
    EXPECT_EQ(UserDefaults(path).data("todo.items"), "[\"kup mleko\", \"oddaj książkę\"]");
}

TEST_F(DiskFaultTest, AWriteCutShortKeepsTheOldSettingsWhole) {
    FileSizeLimit disk;
    expectSettingsSurvive(disk);
}

TEST_F(DiskFaultTest, AFullFileSystemKeepsTheClipboardsImagesComingBack) {
    SmallTmpfs disk;
    if (!disk.mounted) GTEST_SKIP() << "mounting a tmpfs needs root";
    expectClipboardIndexSurvives(disk);
}

TEST_F(DiskFaultTest, AWriteCutShortKeepsTheClipboardsImagesComingBack) {
    FileSizeLimit disk;
    expectClipboardIndexSurvives(disk);
}

TEST_F(DiskFaultTest, SettingsBehindALinkAreWrittenOnlyToTheRegularFileItLeadsTo) {
    QTemporaryDir home;
    QTemporaryDir elsewhere;
    const QString path = home.filePath("settings.json");
    struct Case {
        const char* name;
        // Called in the loop just before the link is made, so each target is created for its own
        // case.
        std::function<QString()> make;  // the link's target
        bool written;
    } cases[] = {
        {"a regular file in another folder",
         [&] {
             const QString target = elsewhere.filePath("real.json");
             QFile file(target);
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(R"({"format": "brimlet-defaults-1", "values": {}})");
             return target;
         },
         true},
        {"a damaged regular file",
         [&] {
             // The file is opened and closed without a byte written. An empty file is not valid
             // JSON, which makes it the damaged case.
             const QString target = elsewhere.filePath("damaged.json");
             QFile file(target);
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             return target;
         },
         true},
        {"a FIFO",
         [&] {
             const QString target = elsewhere.filePath("fifo");
             EXPECT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
             return target;
         },
         false},
        {"a folder",
         [&] {
             QDir().mkpath(elsewhere.filePath("folder"));
             return elsewhere.filePath("folder");
         },
         false},
        {"nothing", [&] { return elsewhere.filePath("missing"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectWrittenThroughLinkOnlyToAFile(path, c.make(), c.written);
    }
}

TEST_F(DiskFaultTest, ALinkToADeviceLeavesTheDeviceInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    QTemporaryDir home;
    QTemporaryDir dev;
    // A node of the test's own, so that a replaced or overwritten device would not be the
    // system's.
    const QString device = dev.filePath("null");
    ASSERT_EQ(::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    expectWrittenThroughLinkOnlyToAFile(home.filePath("settings.json"), device, false);
}

TEST_F(DiskFaultTest, AnyOtherKindOfEntryInThePlaceOfTheFileIsLeftAlone) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Called directly, with no link in between. A rename over the FIFO would succeed without a
    // word and turn its kind into S_IFREG, so the kind is checked as well as the error.
    const auto error = writeFileAtomically(fifo, "{}");
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->contains("nie jest zwykłym plikiem")) << error->toStdString();
    EXPECT_EQ(typeOf(fifo), mode_t(S_IFIFO));
}

}  // namespace
