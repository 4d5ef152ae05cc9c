/*
 * Lets the user pick desktop entry files in a non-modal Qt file dialog that stays on top. Showing
 * a panel builds the dialog and displays it from the constructor; when the dialog finishes, the
 * panel emits completed with the chosen URLs and schedules its own deletion. A caller therefore
 * connects to completed as soon as it has the panel, and does not delete it.
 */
#include "platform/linux/FileDialogApplicationChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

#include "platform/linux/FloatingDialog.h"

namespace {

class FileDialogPanel : public ApplicationPanel {
public:
    explicit FileDialogPanel(const QStringList& folders) {
        m_dialog.setWindowTitle(QObject::tr("Wybierz aplikacje"));
        m_dialog.setFileMode(QFileDialog::ExistingFiles);
        m_dialog.setAcceptMode(QFileDialog::AcceptOpen);
        m_dialog.setNameFilter(QObject::tr("Aplikacje (*.desktop)"));
        m_dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
        QList<QUrl> places;
        // Folders that do not exist stay out of the sidebar; when none is left, the dialog keeps
        // its default starting folder.
        for (const QString& folder : folders)
            if (QDir(folder).exists()) places.append(QUrl::fromLocalFile(folder));
        m_dialog.setSidebarUrls(places);
        // The system-wide folder holds the installed applications; the
        // user's own comes first in the lookup order and is often empty.
        if (!places.isEmpty()) m_dialog.setDirectoryUrl(places.last());
        QObject::connect(&m_dialog, &QDialog::finished, this, [this](int result) {
            const bool confirmed = result == QDialog::Accepted;
            emit completed(confirmed, confirmed ? m_dialog.selectedUrls() : QList<QUrl>());
            // Deferred, because the dialog still emitting this signal is a member of the panel.
            deleteLater();
        });
        showFloatingDialog(m_dialog);
    }

private:
    QFileDialog m_dialog;
};

}  // namespace

std::unique_ptr<ApplicationChooser> ApplicationChooser::createDefault() {
    return std::make_unique<FileDialogApplicationChooser>(
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation));
}

FileDialogApplicationChooser::FileDialogApplicationChooser(QStringList folders)
    : m_folders(std::move(folders)) {}

ApplicationPanel* FileDialogApplicationChooser::showPanel() {
    return new FileDialogPanel(m_folders);
}
