#pragma once

#include "drives/DriveMonitor.h"
#include "fakes/FakePlatform.h"

// A USB stick's volume as the system reports it.
inline VolumeFacts stickVolume(const QString& name, const QString& disk,
                               qint64 size = 64'000'000'000) {
    VolumeFacts f;
    f.path = "/media/ola/" + name;
    f.name = name;
    f.protocol = "USB";
    f.vendor = "SanDisk";
    f.model = "Ultra";
    f.removable = true;
    f.wholeDiskName = disk;
    f.wholeDiskSize = size;
    f.totalCapacity = size;
    f.availableCapacity = size / 2;
    return f;
}

// `count` sticks present when the drive monitor starts.
inline void attachSticks(FakePlatform& platform, int count) {
    for (int i = 0; i < count; ++i)
        platform.volumes.attach(
            stickVolume("Stick " + QString::number(i), QStringLiteral("sd") + QChar('b' + i)));
    DriveMonitor::shared().start();
}
