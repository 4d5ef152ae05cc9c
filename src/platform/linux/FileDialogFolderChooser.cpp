#include "platform/linux/FileDialogFolderChooser.h"

#include <QCursor>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <QWindow>

#include "platform/linux/DBusInput.h"
#include "platform/linux/FloatingDialog.h"
#include "platform/linux/PortalRequest.h"

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kFileChooser = QStringLiteral("org.freedesktop.portal.FileChooser");
// The portal's answer to its version is the bus's own where it does not run;
// its answer to a call comes once it has shown its chooser. Past these, the
// dialog shows instead.
constexpr int kVersionTimeoutMs = 2000;
constexpr int kCallTimeoutMs = 5000;
// The chooser opens on the folder asked from the interface's fourth version
// on; an older portal drops the option and opens on its recent files.
constexpr uint kCurrentFolderVersion = 4;
// A start folder on a hung network mount does not hold the panel back.
constexpr int kStartCheckMs = 2000;

class FileDialogFolderPanel : public FolderPanel {
public:
    FileDialogFolderPanel(const QString& prompt, const QString& message, const QString& folder) {
        m_dialog.setWindowTitle(message);
        // The widget dialog, whatever the platform theme would choose: it is
        // the one that takes Brimlet's dark colours.
        m_dialog.setOption(QFileDialog::DontUseNativeDialog);
        m_dialog.setLabelText(QFileDialog::Accept, prompt);
        m_dialog.setLabelText(QFileDialog::Reject, QString::fromUtf8("Anuluj"));
        m_dialog.setFileMode(QFileDialog::Directory);
        m_dialog.setOption(QFileDialog::ShowDirsOnly);
        m_dialog.setAcceptMode(QFileDialog::AcceptOpen);
        m_dialog.setDirectory(folder);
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

// The window the pointer is over, the one that asked for the panel, as the
// portal names a parent; none off X11.
QString parentWindow() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return {};
    const QWindow* window = QGuiApplication::topLevelAt(QCursor::pos());
    return window ? QStringLiteral("x11:%1").arg(window->winId(), 0, 16) : QString();
}

// Learns off the main thread whether the start folder is one, then asks the
// portal where it runs and can open on that folder, else shows the dialog.
class PortalFolderPanel : public FolderPanel {
public:
    PortalFolderPanel(QDBusConnection bus, QString token, const QString& prompt,
                      const QString& message, const QString& start)
        : m_bus(std::move(bus)),
          m_token(std::move(token)),
          m_prompt(prompt),
          m_message(message),
          m_parent(parentWindow()) {
        QPointer<PortalFolderPanel> guard(this);
        QThreadPool::globalInstance()->start([guard, start] {
            const QString folder = !start.isEmpty() && QFileInfo(start).isDir()
                                       ? QDir::cleanPath(start)
                                       : QDir::homePath();
            QMetaObject::invokeMethod(
                qApp,
                [guard, folder] {
                    if (guard) guard->opensOn(folder);
                },
                Qt::QueuedConnection);
        });
        QTimer::singleShot(kStartCheckMs, this, [this] { opensOn(QDir::homePath()); });
    }

private:
    void opensOn(const QString& folder) {
        if (!m_start.isEmpty()) return;
        m_start = folder;
        if (!m_bus.isConnected()) return showDialog();
        auto call = QDBusMessage::createMethodCall(kPortal, kPortalPath,
                                                   "org.freedesktop.DBus.Properties", "Get");
        call << kFileChooser << QStringLiteral("version");
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kVersionTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
            watcher->deleteLater();
            const QDBusPendingReply<QDBusVariant> reply = *watcher;
            const std::optional<uint> version =
                reply.isError() ? std::nullopt : DBusInput::read<uint>(reply.value().variant());
            version&&* version >= kCurrentFolderVersion ? ask() : showDialog();
        });
    }

    void ask() {
        QVariantMap options{{"handle_token", m_token},
                            {"directory", true},
                            {"modal", false},
                            {"accept_label", m_prompt},
                            {"current_folder", QFile::encodeName(m_start) + '\0'}};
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
        pending->listen(PortalRequest::expectedPath(m_bus, m_token));
        auto call = QDBusMessage::createMethodCall(kPortal, kPortalPath, kFileChooser, "OpenFile");
        call << m_parent << m_message << options;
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
        auto* dialog = new FileDialogFolderPanel(m_prompt, m_message, m_start);
        connect(dialog, &FolderPanel::completed, this, &PortalFolderPanel::finish);
    }

    void finish(int response, const QUrl& folder) {
        emit completed(response, folder);
        deleteLater();
    }

    QDBusConnection m_bus;
    QString m_token;
    QString m_prompt;
    QString m_message;
    QString m_parent;
    QString m_start;
};

}  // namespace

std::unique_ptr<FolderChooser> FolderChooser::createDefault() {
    return std::make_unique<FileDialogFolderChooser>();
}

FolderPanel* FileDialogFolderChooser::showPanel(const QString& prompt, const QString& message,
                                                const QString& start) {
    return new PortalFolderPanel(m_bus, QStringLiteral("brimletfolder%1").arg(++m_lastToken),
                                 prompt, message, start);
}
