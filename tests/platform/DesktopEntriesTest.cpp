/*
 * Writes .desktop files into temporary folders and checks what is found in them by id, URL scheme
 * and window class. The first two tests read the folders once. The last keeps a watch on them,
 * with an application directory reading through it, and mixes real file change notices with a fake
 * clock that the test moves itself.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "fakes/FakePlatform.h"
#include "platform/linux/DesktopApplicationDirectory.h"
#include "platform/linux/DesktopEntries.h"
#include "platform/linux/DesktopEntriesWatch.h"

namespace {

// A failed ASSERT here leaves only this helper, not the calling test. The file is flushed and
// closed on return, so its text is complete for the next reader.
void writeEntry(const QString& folder, const QString& id, const QByteArray& body) {
    QFile file(QDir(folder).filePath(id + ".desktop"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(body);
}

TEST(DesktopEntriesTest, UrlSchemesFindTheirHandlerWithTheFirstFolderWinning) {
    QTemporaryDir user;
    QTemporaryDir system;
    writeEntry(user.path(), "com.quillfen.Horavel",
               "[Desktop Entry]\nName=Horavel\nExec=horavel %u\n"
               "MimeType=text/plain;x-scheme-handler/horavel;\n");
    writeEntry(system.path(), "org.example.Other",
               "[Desktop Entry]\nName=Other\nMimeType=x-scheme-handler/horavel;\n"
               "[Desktop Action open]\nMimeType=x-scheme-handler/other;\n");

    const DesktopEntries entries({user.path(), system.path()});

    ASSERT_NE(entries.byUrlScheme("horavel"), nullptr);
    // Both folders claim the scheme; the user's comes first in the list and wins. The scheme is
    // matched without regard to case.
    EXPECT_EQ(entries.byUrlScheme("HORAVEL")->id, "com.quillfen.Horavel");
    EXPECT_EQ(entries.byUrlScheme("other"), nullptr);  // only the main group counts
    EXPECT_EQ(entries.byUrlScheme("text"), nullptr);
}

// Files that are no entries are passed over without waiting on them or
// holding them whole; the entries beside them are read.
TEST(DesktopEntriesTest, AFifoOrAnOversizedFileIsPassedOver) {
    QTemporaryDir folder;
    writeEntry(folder.path(), "org.kde.kdenlive", "[Desktop Entry]\nName=Kdenlive\n");
    // Opening a FIFO to read normally blocks until a writer comes, and none does here, so a plain
    // open would hang the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.filePath("pipe.desktop")).constData(), 0600), 0);
    // The padding alone is kMaxEntryBytes long, so the header takes the file past the limit. The
    // text is otherwise a valid entry, as '#' starts a comment.
    writeEntry(folder.path(), "huge",
               "[Desktop Entry]\nName=Huge\n" + QByteArray(DesktopEntries::kMaxEntryBytes, '#'));

    const DesktopEntries entries({folder.path()});

    ASSERT_NE(entries.byId("org.kde.kdenlive"), nullptr);
    // This entry sets no StartupWMClass, yet its window class must still find it.
    EXPECT_EQ(entries.byWindowClass("kdenlive")->name, "Kdenlive");
    EXPECT_EQ(entries.byId("pipe"), nullptr);
    EXPECT_EQ(entries.byId("huge"), nullptr);
}

// A program installed or removed while the app runs is known or forgotten a
// moment after its folder changes, also when the user's applications folder
// is made only after the start; a burst of changes is read once.
TEST(DesktopEntriesTest, EntriesAddedOrRemovedWhileRunningAreReadAgain) {
    FakePlatform platform;
    QTemporaryDir root;
    const QString user = root.filePath(".local/share/applications");
    const QString system = root.filePath("usr/share/applications");
    ASSERT_TRUE(QDir().mkpath(system));
    writeEntry(system, "org.gimp.GIMP", "[Desktop Entry]\nName=GIMP\nStartupWMClass=Gimp\n");

    const DesktopEntriesWatch watch({user, system});
    const DesktopApplicationDirectory directory(watch, {});
    QSignalSpy changed(&watch, &DesktopEntriesWatch::changed);
    // The real folder notice has to start the timer before the fake clock moves; time advanced
    // earlier would not count towards it. Then the signal is awaited.
    const auto settle = [&] {
        if (!QTest::qWaitFor([&] { return platform.clock.activeTimerCount() > 0; }, 5000))
            return false;
        platform.clock.advance(1);
        return QTest::qWaitFor([&] { return !changed.isEmpty(); }, 5000);
    };
    ASSERT_EQ(directory.application("org.kde.kdenlive"), std::nullopt);

    ASSERT_TRUE(QDir().mkpath(user));
    writeEntry(user, "org.kde.kdenlive",
               "[Desktop Entry]\nName=Kdenlive\nStartupWMClass=kdenlive\n");
    writeEntry(user, "org.kde.krita", "[Desktop Entry]\nName=Krita\n");
    ASSERT_TRUE(settle());
    // Making the folder and writing two files give a single signal.
    EXPECT_EQ(changed.size(), 1);
    const auto kdenlive = directory.application("org.kde.kdenlive");
    ASSERT_TRUE(kdenlive.has_value());
    EXPECT_EQ(kdenlive->name, "Kdenlive");
    EXPECT_EQ(watch.entries()->byWindowClass("kdenlive")->name, "Kdenlive");
    EXPECT_EQ(watch.entries()->byWindowClass("Gimp")->name, "GIMP");

    // Without this the old signal would end the next settle() before the removal was read.
    changed.clear();
    ASSERT_TRUE(QFile::remove(system + "/org.gimp.GIMP.desktop"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(directory.application("org.gimp.GIMP"), std::nullopt);
    EXPECT_EQ(watch.entries()->byWindowClass("Gimp"), nullptr);
    EXPECT_NE(directory.application("org.kde.krita"), std::nullopt);
}

}  // namespace
