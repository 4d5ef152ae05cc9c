#pragma once

#include <QList>
#include <QObject>

#include "drives/DriveInfo.h"

// The monitor of mounted external drives. The drives tab shows only while
// the list is not empty, and grows with it.
class DriveMonitor : public QObject {
    Q_OBJECT
public:
    static DriveMonitor& shared();

    const QList<DriveInfo>& drives() const { return m_drives; }
    // Published by the monitor's mount tracking.
    void setDrives(const QList<DriveInfo>& drives);

signals:
    void drivesChanged();

private:
    friend class ServiceRegistry;
    DriveMonitor() = default;
    QList<DriveInfo> m_drives;
};
