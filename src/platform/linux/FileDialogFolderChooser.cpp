#include "platform/linux/FileDialogFolderChooser.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/linux/DBusInput.h"
#include "platform/linux/FloatingDialog.h"
#include "platform/linux/PortalRequest.h"

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kFileChooser = QStringLiteral("org.freedesktop.portal.FileChooser");
// Whether the portal runs is the bus's own answer; the portal's to a call
// comes once it has shown its chooser. Past these, the dialog shows instead.
constexpr int kOwnerTimeoutMs = 2000;
constexpr int kCallTimeoutMs = 5000;

QString startFolder(const QString& start) {
    return !start.isEmpty() && QFileInfo(start).isDir() ? QDir::cleanPath(start) : QDir::homePath();
}

class FileDialogFolderPanel : public FolderPanel {
public:
    FileDialogFolderPanel(const QString& prompt, const QString& message, const QString& start) {
        m_dialog.setWindowTitle(message);
        // The widget dialog, whatever the platform theme would choose: it is
        // the one that takes Brimlet's dark colours.
        m_dialog.setOption(QFileDialog::DontUseNativeDialog);
        m_dialog.setLabelText(QFileDialog::Accept, prompt);
        m_dialog.setLabelText(QFileDialog::Reject, QString::fromUtf8("Anuluj"));
        m_dialog.setFileMode(QFileDialog::Directory);
        m_dialog.setOption(QFileDialog::ShowDirsOnly);
        m_dialog.setAcceptMode(QFileDialog::AcceptOpen);
        m_dialog.setDirectory(startFolder(start));
        m_dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
        wearDarkLook(m_dialog);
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

// Asks the portal, and shows the dialog instead where it does not run or
// does not answer the call.
class PortalFolderPanel : public FolderPanel {
public:
    PortalFolderPanel(QDBusConnection bus, QString token, const QString& prompt,
                      const QString& message, const QString& start)
        : m_bus(std::move(bus)), m_prompt(prompt), m_message(message), m_start(start) {
        auto call = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                   "org.freedesktop.DBus", "NameHasOwner");
        call << kPortal;
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kOwnerTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, token] {
            watcher->deleteLater();
            const QDBusMessage reply = watcher->reply();
            const bool runs =
                DBusInput::hasSignature(reply, "b") && reply.arguments().value(0).toBool();
            runs ? ask(token) : showDialog();
        });
    }

private:
    void ask(const QString& token) {
        QVariantMap options{{"handle_token", token},
                            {"directory", true},
                            {"modal", false},
                            {"accept_label", m_prompt},
                            {"current_folder", QFile::encodeName(startFolder(m_start)) + '\0'}};
        // A chooser that fails the request, rather than the user cancelling
        // it, leaves the choice to the dialog.
        auto* pending = new PortalRequest(
            m_bus, this,
            [this](std::optional<QVariantMap> results) {
                const QStringList uris =
                    results ? results->value("uris").toStringList() : QStringList();
                const QUrl folder = uris.isEmpty() ? QUrl() : QUrl(uris.first());
                finish(folder.isLocalFile() ? 1 : 0, folder.isLocalFile() ? folder : QUrl());
            },
            [this] { showDialog(); });
        pending->listen(PortalRequest::expectedPath(m_bus, token));
        auto call = QDBusMessage::createMethodCall(kPortal, kPortalPath, kFileChooser, "OpenFile");
        call << QString() << m_message << options;
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kCallTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, pending] {
            watcher->deleteLater();
            const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
            // A portal without a chooser behind it: the dialog.
            if (reply.isError()) return pending->fail();
            // Older portals may answer on another path than the one expected.
            if (!pending->listen(reply.value().path())) pending->finish(std::nullopt);
        });
    }

    void showDialog() {
        FolderPanel* dialog = FileDialogFolderChooser::showDialog(m_prompt, m_message, m_start);
        connect(dialog, &FolderPanel::completed, this, &PortalFolderPanel::finish);
    }

    void finish(int response, const QUrl& folder) {
        emit completed(response, folder);
        deleteLater();
    }

    QDBusConnection m_bus;
    QString m_prompt;
    QString m_message;
    QString m_start;
};

}  // namespace

std::unique_ptr<FolderChooser> FolderChooser::createDefault() {
    return std::make_unique<FileDialogFolderChooser>();
}

FolderPanel* FileDialogFolderChooser::showPanel(const QString& prompt, const QString& message,
                                                const QString& start) {
    if (!m_bus.isConnected()) return showDialog(prompt, message, start);
    return new PortalFolderPanel(m_bus, QStringLiteral("brimletfolder%1").arg(++m_lastToken),
                                 prompt, message, start);
}

FolderPanel* FileDialogFolderChooser::showDialog(const QString& prompt, const QString& message,
                                                 const QString& start) {
    return new FileDialogFolderPanel(prompt, message, start);
}
