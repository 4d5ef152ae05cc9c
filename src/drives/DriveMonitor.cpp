#include "drives/DriveMonitor.h"

#include "platform/ServiceRegistry.h"

DriveMonitor& DriveMonitor::shared() {
    return ServiceRegistry::get<DriveMonitor>();
}

void DriveMonitor::setDrives(const QList<DriveInfo>& drives) {
    if (m_drives == drives) return;
    m_drives = drives;
    emit drivesChanged();
}
