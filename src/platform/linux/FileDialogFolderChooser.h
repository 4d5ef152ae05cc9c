#pragma once

#include <QDBusConnection>

#include "platform/FolderChooser.h"

// Folders are chosen in the desktop's own chooser through the file chooser
// portal while the portal runs and can open on the start folder, else in the
// toolkit's file dialog, dark as Brimlet's windows; both non-modal.
class FileDialogFolderChooser : public FolderChooser {
public:
    explicit FileDialogFolderChooser(QDBusConnection bus = QDBusConnection::sessionBus())
        : m_bus(std::move(bus)) {}

    FolderPanel* showPanel(const QString& prompt, const QString& message,
                           const QString& start) override;

private:
    QDBusConnection m_bus;
    int m_lastToken = 0;
};
