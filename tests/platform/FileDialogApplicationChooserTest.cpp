/*
 * Drives the application chooser through the file dialog it shows and checks what the panel
 * reports when the dialog is accepted or rejected. The fixture gives the chooser two real folders
 * and a missing one, and entry() writes desktop entries into the second. Each test attaches its
 * spy to the panel before it closes the dialog, or the report would be missed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "platform/linux/FileDialogApplicationChooser.h"
#include "support/QtPrinters.h"
#include "support/ShownFileDialog.h"

namespace {

class FileDialogApplicationChooserTest : public ::testing::Test {
protected:
    // Declared before the chooser, whose initialiser reads their paths; members are built in this
    // order.
    QTemporaryDir user, system;
    FileDialogApplicationChooser chooser{{user.path(), system.path(), system.path() + "/missing"}};

    QString entry(const QString& id) {
        const QString path = QDir(system.path()).filePath(id + ".desktop");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nName=" + id.toUtf8() + "\n");
        return path;
    }
};

TEST_F(FileDialogApplicationChooserTest, OffersTheApplicationsFoldersAndReportsTheChosenEntries) {
    const QString calculator = entry("calculator"), editor = entry("editor");
    // The QPointer turns null when the panel is deleted, which the last check relies on.
    QPointer<ApplicationPanel> panel = chooser.showPanel();
    QSignalSpy completed(panel.data(), &ApplicationPanel::completed);

    QFileDialog* dialog = shownFileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(dialog->windowModality(), Qt::NonModal);
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    // The dialog opens in the folder that holds the entries. The sidebar lists both real folders
    // and leaves out the missing one.
    EXPECT_EQ(dialog->directoryUrl(), QUrl::fromLocalFile(system.path()));
    EXPECT_EQ(dialog->sidebarUrls(),
              (QList<QUrl>{QUrl::fromLocalFile(user.path()), QUrl::fromLocalFile(system.path())}));
    EXPECT_TRUE(dialog->nameFilters().join(' ').contains("*.desktop"));

    // Several files are selected through one string, each name in its own quotes.
    dialog->selectFile(QString("\"%1\" \"%2\"")
                           .arg(QFileInfo(calculator).fileName(), QFileInfo(editor).fileName()));
    // accept() is protected in QFileDialog but public in QDialog; the virtual call still reaches
    // the file dialog's own version.
    static_cast<QDialog*>(dialog)->accept();
    ASSERT_EQ(completed.size(), 1);
    EXPECT_TRUE(completed[0][0].toBool());
    EXPECT_EQ(completed[0][1].value<QList<QUrl>>(),
              (QList<QUrl>{QUrl::fromLocalFile(calculator), QUrl::fromLocalFile(editor)}));
    // No event loop runs here, so a deletion asked for with deleteLater() has to be delivered by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(panel.isNull());
}

TEST_F(FileDialogApplicationChooserTest, CancellingReportsNothingChosen) {
    entry("calculator");
    ApplicationPanel* panel = chooser.showPanel();
    QSignalSpy completed(panel, &ApplicationPanel::completed);
    shownFileDialog()->reject();
    ASSERT_EQ(completed.size(), 1);
    EXPECT_FALSE(completed[0][0].toBool());
    EXPECT_TRUE(completed[0][1].value<QList<QUrl>>().isEmpty());
}

}  // namespace
