#pragma once

#include <QDBusConnection>

#include "platform/FolderChooser.h"

// Folders are chosen in the desktop's own chooser through the file chooser
// portal while the portal runs, else in the toolkit's file dialog, dark as
// Brimlet's windows; both non-modal.
class FileDialogFolderChooser : public FolderChooser {
public:
    explicit FileDialogFolderChooser(QDBusConnection bus = QDBusConnection::sessionBus())
        : m_bus(std::move(bus)) {}

    FolderPanel* showPanel(const QString& prompt, const QString& message,
                           const QString& start) override;
    // The toolkit's dialog alone.
    static FolderPanel* showDialog(const QString& prompt, const QString& message,
                                   const QString& start);

private:
    QDBusConnection m_bus;
    int m_lastToken = 0;
};
