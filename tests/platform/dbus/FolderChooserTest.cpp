/*
 * Checks how a folder gets picked on Linux, through the desktop portal or through Qt's own file
 * dialog. Both tests show a panel and read the outcome from its completed signal, whose arguments
 * are the result, 1 or 0, and the folder's URL. The first test answers from a fake portal and
 * expects no dialog; the second expects a dialog and, where a portal runs at all, no call to it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "FakeFileChooserPortal.h"
#include "platform/linux/FileDialogFolderChooser.h"
#include "support/ShownFileDialog.h"

namespace {

class FolderChooserTest : public ::testing::Test {
protected:
    QTemporaryDir start;
};

// Where the portal runs, the desktop's own chooser picks the folder, asked
// for folders only and opened on the folder given.
TEST_F(FolderChooserTest, ThePortalsChooserPicksAFolderFromTheOneGiven) {
    FakeFileChooserPortal portal;
    FileDialogFolderChooser chooser(QDBusConnection::sessionBus());
    // Code 0 is a pick and 1 a cancel. The URI is sent both times, so the second pass shows that a
    // cancel yields no folder even when the answer carries one.
    for (const uint code : {0u, 1u}) {
        SCOPED_TRACE(code);
        portal.code = code;
        portal.uris = {QUrl::fromLocalFile(start.path()).toString()};
        FolderPanel* panel = chooser.showPanel("Wybierz", "Wybierz folder", start.path());
        QSignalSpy completed(panel, &FolderPanel::completed);
        ASSERT_TRUE(completed.wait(5000));
        EXPECT_EQ(shownFileDialog(), nullptr);
        EXPECT_EQ(portal.title, "Wybierz folder");
        EXPECT_EQ(portal.options.value("directory"), true);
        EXPECT_EQ(portal.options.value("accept_label"), "Wybierz");
        // The portal takes the folder as a byte string with its closing zero byte, not as text,
        // hence the encoded name and the added '\0'.
        EXPECT_EQ(portal.options.value("current_folder").toByteArray(),
                  QFile::encodeName(start.path()) + '\0');
        EXPECT_EQ(completed[0][0].toInt(), code == 0 ? 1 : 0);
        EXPECT_EQ(completed[0][1].toUrl(), code == 0 ? QUrl::fromLocalFile(start.path()) : QUrl());
    }
}

// Without the portal, on a bus or none, or with one that would open on its
// recent files, the toolkit's dialog shows, dark, on the folder given or,
// where that is gone, the home folder.
TEST_F(FolderChooserTest, WithoutThePortalADarkDialogOpensOnTheFolder) {
    struct Case {
        const char* name;
        QDBusConnection bus;
        QString start;
        QString opens;
        uint portalVersion = 0;  // none runs
    };
    // A connection name that was never opened gives a disconnected QDBusConnection, which plays
    // the machine without a bus.
    const Case cases[] = {
        {"no portal on the bus", QDBusConnection::sessionBus(), start.path(), start.path()},
        {"no bus", QDBusConnection("no bus"), start.path(), start.path()},
        {"a folder that is gone", QDBusConnection("no bus"), start.path() + "/gone",
         QDir::homePath()},
        {"a portal that cannot open on a folder", QDBusConnection::sessionBus(), start.path(),
         start.path(), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<FakeFileChooserPortal> portal;
        // Version 0 leaves the optional empty, so no portal runs; version 3 starts one that must
        // be passed over.
        if (c.portalVersion) portal.emplace(c.portalVersion);
        FileDialogFolderChooser chooser(c.bus);
        FolderPanel* panel = chooser.showPanel("Wybierz", "Wybierz folder", c.start);
        QSignalSpy completed(panel, &FolderPanel::completed);
        ASSERT_TRUE(QTest::qWaitFor([] { return shownFileDialog() != nullptr; }, 5000));
        QFileDialog* dialog = shownFileDialog();
        EXPECT_EQ(dialog->directory().absolutePath(), QDir(c.opens).absolutePath());
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        // Lightness runs from 0 to 255, so these bounds ask for a dark window with light text
        // without fixing the exact colours.
        EXPECT_LT(dialog->palette().color(QPalette::Window).lightness(), 60);
        EXPECT_GT(dialog->palette().color(QPalette::WindowText).lightness(), 200);
        dialog->selectFile(c.opens);
        // QFileDialog makes accept() protected while QDialog has it public; the cast gets at it,
        // and the virtual call still runs the file dialog's version.
        static_cast<QDialog*>(dialog)->accept();
        // No waiting here: the signal has to come out of accept() itself.
        ASSERT_EQ(completed.size(), 1);
        EXPECT_EQ(completed[0][0].toInt(), 1);
        if (portal) {
            EXPECT_EQ(portal->calls, 0);
        }
        // Objects released with deleteLater() go now, so the next case cannot find this one's
        // dialog still about.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
