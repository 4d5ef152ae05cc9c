#include "platform/linux/FileDialogFolderChooser.h"

#include <QDir>
#include <QFileDialog>

#include "platform/linux/FloatingDialog.h"

namespace {

class FileDialogFolderPanel : public FolderPanel {
public:
    FileDialogFolderPanel(const QString& prompt, const QString& message) {
        m_dialog.setWindowTitle(message);
        m_dialog.setLabelText(QFileDialog::Accept, prompt);
        m_dialog.setFileMode(QFileDialog::Directory);
        m_dialog.setOption(QFileDialog::ShowDirsOnly);
        m_dialog.setAcceptMode(QFileDialog::AcceptOpen);
        m_dialog.setDirectory(QDir::home());
        m_dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
        QObject::connect(&m_dialog, &QDialog::finished, this, [this](int result) {
            const bool confirmed = result == QDialog::Accepted;
            const QList<QUrl> urls = confirmed ? m_dialog.selectedUrls() : QList<QUrl>();
            emit completed(confirmed ? 1 : 0, urls.isEmpty() ? QUrl() : urls.first());
            deleteLater();
        });
        showFloatingDialog(m_dialog);
    }

private:
    QFileDialog m_dialog;
};

}  // namespace

std::unique_ptr<FolderChooser> FolderChooser::createDefault() {
    return std::make_unique<FileDialogFolderChooser>();
}

FolderPanel* FileDialogFolderChooser::showPanel(const QString& prompt, const QString& message) {
    return new FileDialogFolderPanel(prompt, message);
}
