#include "drives/DriveMonitor.h"

DriveMonitor& DriveMonitor::shared() {
    static auto* monitor = new DriveMonitor;
    return *monitor;
}

void DriveMonitor::setDrives(const QList<DriveInfo>& drives) {
    if (m_drives == drives) return;
    m_drives = drives;
    emit drivesChanged();
}
