#pragma once

#include <QStringList>

#include "platform/ApplicationDirectory.h"

class DesktopEntriesWatch;

// Applications from the installed desktop entries as last read; icons from
// the hicolor theme and the pixmaps folder of the XDG data folders.
class DesktopApplicationDirectory : public ApplicationDirectory {
public:
    DesktopApplicationDirectory(const DesktopEntriesWatch& entries, QStringList dataDirs);
    std::optional<InstalledApplication> application(const QString& id) const override;

private:
    QString iconFile(const QString& icon) const;

    const DesktopEntriesWatch& m_entries;
    QStringList m_dataDirs;
};
