/*
 * Checks which installed application is picked to show folders, from desktop entries and the
 * user's lists of default applications. The fixture writes both kinds of file into temporary
 * folders, and found() reads them anew on each call, so a test can ask, add a file and ask again.
 * The last test puts the rule for a single entry to FolderViewer::showsFolders() without any
 * files.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/linux/FolderViewer.h"

namespace {

// ASSERT_TRUE needs a function that returns void, and a failure leaves only this function, not the
// test that called it.
void write(const QString& path, const QByteArray& body) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(body);
}

// An applications folder and the mimeapps.list files beside it, as a
// machine has them.
class FolderViewerTest : public ::testing::Test {
protected:
    void entry(const QString& id, const QByteArray& body) {
        write(QDir(apps.path()).filePath(id + ".desktop"), "[Desktop Entry]\n" + body);
    }
    // Opening for writing empties the file, so a second call with the same name replaces the
    // earlier choice.
    void choose(const QString& file, const QByteArray& line) {
        write(QDir(config.path()).filePath(file), "[Default Applications]\n" + line + "\n");
    }
    // The order is the precedence: the desktop's own list before the common one. Either file may
    // be absent, as in the tests that write only one or none.
    QStringList lists() const {
        return {QDir(config.path()).filePath("xfce-mimeapps.list"),
                QDir(config.path()).filePath("mimeapps.list")};
    }
    std::optional<QString> found() const {
        const auto viewer = FolderViewer::find(DesktopEntries({apps.path()}), lists());
        return viewer ? std::optional(viewer->id) : std::nullopt;
    }

    QTemporaryDir apps;
    QTemporaryDir config;
};

// KDE Connect's entries pass files to a phone: one claims every file, one
// is no application; neither shows a folder, so without a file manager
// there is none.
TEST_F(FolderViewerTest, ASharingToolIsNeverTheFolderViewer) {
    entry("org.kde.kdeconnect_open",
          "Type=Service\nExec=kdeconnect-handler --open %U\nMimeType=application/octet-stream;\n"
          "Categories=Qt;KDE;Network;\n");
    entry("org.kde.kdeconnect.app",
          "Type=Application\nExec=kdeconnect-app\n"
          "MimeType=inode/directory;\nCategories=Qt;KDE;Network;\n");
    entry("warp",
          "Type=Application\nExec=warp\nMimeType=inode/directory;\n"
          "Categories=GNOME;GTK;FileTransfer;\n");
    // Both listed entries are applications that declare folders, yet being chosen does not help
    // them, because neither has the FileManager category.
    choose("mimeapps.list", "inode/directory=org.kde.kdeconnect.app.desktop;warp.desktop;");
    EXPECT_EQ(found(), std::nullopt);

    // Thunar is not in the list, but it is the only entry that qualifies, so it wins over the
    // chosen ones.
    entry("thunar",
          "Type=Application\nExec=thunar %F\nMimeType=inode/directory;\n"
          "Categories=System;Utility;Core;GTK;FileTools;FileManager;\n");
    EXPECT_EQ(found(), "thunar");
}

TEST_F(FolderViewerTest, TheChosenViewerComesFirstAndTheDesktopsOwnListBeforeTheCommonOne) {
    for (const char* id : {"org.gnome.Nautilus", "thunar", "pcmanfm"})
        entry(id, "Type=Application\nMimeType=inode/directory;\nCategories=System;FileManager;\n");
    EXPECT_EQ(found(), "org.gnome.Nautilus");  // none chosen: the first by id
    // Spaces around the equals sign must not matter.
    choose("mimeapps.list", "inode/directory = pcmanfm.desktop");
    EXPECT_EQ(found(), "pcmanfm");
    // A chosen entry that is not installed, or shows no folders, is passed over.
    choose("xfce-mimeapps.list", "text/plain=thunar.desktop\ninode/directory=gone.desktop;thunar");
    // "gone" has no entry and is skipped, and "thunar" counts although it lacks the .desktop
    // ending. The text/plain line says nothing about folders.
    EXPECT_EQ(found(), "thunar");
    // chosenFor() gives the bare choices without looking at what is installed, so "gone" stays.
    // Endings are removed, and the common list's pcmanfm follows those of the desktop's list.
    EXPECT_EQ(FolderViewer::chosenFor("inode/directory", lists()),
              (QStringList{"gone", "thunar", "pcmanfm"}));
}

TEST_F(FolderViewerTest, AnEntryMustBeAnApplicationThatDeclaresFolders) {
    struct Case {
        const char* name;
        QStringList mimeTypes;
        QString type;
        QStringList categories;
        bool shows;
    };
    // The two entries with Network differ only in FileManager, which is what lets the first of
    // them through. The service fails although it declares folders, and the image viewer because
    // it does not.
    const Case cases[] = {
        {"file manager", {"inode/directory"}, "Application", {"System", "FileManager"}, true},
        {"network file manager",
         {"inode/directory"},
         "Application",
         {"Network", "FileManager"},
         true},
        {"image viewer", {"image/png"}, "Application", {"Graphics"}, false},
        {"service", {"inode/directory"}, "Service", {}, false},
        {"phone link", {"inode/directory"}, "Application", {"Network"}, false},
        {"peer to peer", {"inode/directory"}, "Application", {"P2P"}, false},
    };
    for (const Case& c : cases) {
        DesktopEntries::Entry e;
        e.mimeTypes = c.mimeTypes;
        e.type = c.type;
        e.categories = c.categories;
        EXPECT_EQ(FolderViewer::showsFolders(e), c.shows) << c.name;
    }
}

}  // namespace
