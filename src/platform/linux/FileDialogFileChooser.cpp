/*
 * Shows a non-modal Qt dialog for picking existing files, titled and filtered as the caller asks.
 * Each request makes a panel that shows its dialog at once, reports through completed and then
 * deletes itself, so the caller connects right away.
 */
#include "platform/linux/FileDialogFileChooser.h"

#include <QDir>
#include <QFileDialog>

#include "platform/linux/FloatingDialog.h"

namespace {

class FileDialogFilesPanel : public FilesPanel {
public:
    FileDialogFilesPanel(const QString& message, const QString& nameFilter) {
        m_dialog.setWindowTitle(message);
        m_dialog.setFileMode(QFileDialog::ExistingFiles);
        m_dialog.setAcceptMode(QFileDialog::AcceptOpen);
        m_dialog.setNameFilter(nameFilter);
        m_dialog.setDirectory(QDir::home());
        m_dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
        QObject::connect(&m_dialog, &QDialog::finished, this, [this](int result) {
            const bool confirmed = result == QDialog::Accepted;
            // A cancelled dialog reports false with an empty list, whatever was marked in it.
            emit completed(confirmed, confirmed ? m_dialog.selectedUrls() : QList<QUrl>());
            deleteLater();
        });
        showFloatingDialog(m_dialog);
    }

private:
    QFileDialog m_dialog;
};

}  // namespace

std::unique_ptr<FileChooser> FileChooser::createDefault() {
    return std::make_unique<FileDialogFileChooser>();
}

FilesPanel* FileDialogFileChooser::showPanel(const QString& message, const QString& nameFilter) {
    return new FileDialogFilesPanel(message, nameFilter);
}
