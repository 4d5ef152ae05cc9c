/*
 * Checks the tray's list of files against both what it reports and what it writes to the stored
 * defaults, with the platform's settings and sharing faked. Each test makes its own tray, and a
 * second tray on the same fake defaults stands for a restart. The files are real, because the tray
 * drops entries whose files are gone.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "SendFakes.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "send/TrayStore.h"
#include "support/QtPrinters.h"

namespace {

class TrayStoreTest : public ::testing::Test {
protected:
    FakePlatform platform;
    SendFakes fakes;
    QTemporaryDir files;

    // Opening for writing creates an empty file, so the URL returned points at something that
    // exists.
    QUrl file(const QString& name) {
        const QString path = files.path() + "/" + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        return QUrl::fromLocalFile(path);
    }
    // Reads the saved paths directly, so tests can tell what was stored from what items() reports.
    QStringList stored() const { return platform.defaults.stringList("tray.paths"); }
};

TEST_F(TrayStoreTest, AddsFileUrlsOnceAndAlwaysSaves) {
    TrayStore tray;
    const QUrl a = file("a.txt"), b = file("b.txt");
    // Duplicates are dropped within one call as well as across calls, and the first position is
    // kept.
    tray.add({a, b, a});
    tray.add({a});
    EXPECT_EQ(tray.items(), (QList<QUrl>{a, b}));
    // A web address is no local file, so it is ignored and leaves the list unchanged.
    tray.add({QUrl("https://example.org/")});
    EXPECT_EQ(tray.items(), (QList<QUrl>{a, b}));
    EXPECT_EQ(stored(), (QStringList{a.toLocalFile(), b.toLocalFile()}));
    // The list removed elsewhere empties the shelf, as a hand edit would.
    platform.defaults.remove("tray.paths");
    EXPECT_TRUE(tray.items().isEmpty());
}

TEST_F(TrayStoreTest, FoldersAreStoredWithoutATrailingSlash) {
    TrayStore tray;
    QDir(files.path()).mkdir("folder");
    // Both spellings name one folder and must end up as a single entry; removal below works with
    // the slash as well.
    tray.add({QUrl::fromLocalFile(files.path() + "/folder/"),
              QUrl::fromLocalFile(files.path() + "/folder")});
    EXPECT_EQ(stored(), QStringList{files.path() + "/folder"});
    tray.remove(QUrl::fromLocalFile(files.path() + "/folder/"));
    EXPECT_TRUE(tray.items().isEmpty());
}

TEST_F(TrayStoreTest, ARestartKeepsTheFilesThatStillExistInOrder) {
    const QUrl a = file("a"), b = file("b"), c = file("c");
    {
        // The scope destroys this tray before the next one is made, so only the stored defaults
        // carry over.
        TrayStore tray;
        tray.add({c, a, b});
        tray.remove(a);
        EXPECT_EQ(tray.items(), (QList<QUrl>{c, b}));
    }
    // The file vanishes while no tray is alive, so the next one has to find that out by itself.
    QFile::remove(c.toLocalFile());
    TrayStore again;
    again.drain();  // which files are gone is learnt off the main thread
    EXPECT_EQ(again.items(), QList<QUrl>{b});
    EXPECT_EQ(stored(), (QStringList{c.toLocalFile(), b.toLocalFile()}));  // until the next change
    again.clear();
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(TrayStoreTest, SharingHandsOverAllItemsOnlyWhenAServiceExists) {
    TrayStore tray;
    // An empty tray must hand over nothing, not an empty list.
    tray.shareToDevice();
    EXPECT_TRUE(platform.fileSharing.shared.isEmpty());
    tray.add({file("a")});
    platform.fileSharing.available = false;
    tray.shareToDevice();
    EXPECT_TRUE(platform.fileSharing.shared.isEmpty());
    platform.fileSharing.available = true;
    tray.shareToDevice();
    // Exactly one hand-over is recorded, so the two earlier attempts left no trace.
    EXPECT_EQ(platform.fileSharing.shared, QList<QList<QUrl>>{tray.items()});
}

}  // namespace
