#pragma once

#include <QStringList>

#include "platform/FileSharing.h"

// Sends files with the first of the desktop's sending tools that is
// installed: KDE Connect's share dialog (one file a dialog, the dialogs one
// after another), then the Bluetooth sender (all files at once). Each asks
// for the device.
class ProgramFileSharing : public FileSharing {
public:
    struct Tool {
        QString name;     // as the button shows it
        QString program;  // found on the PATH
        bool oneFileEach;
    };
    static QList<Tool> desktopTools();

    explicit ProgramFileSharing(const QList<Tool>& tools);

    QString serviceName() const override { return m_tool.name; }
    bool share(const QList<QUrl>& files) override;

private:
    Tool m_tool;  // empty when none is installed
};
