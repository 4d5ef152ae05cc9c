/*
 * Reads the log file back as UTF-8 text after a flush; a file that cannot be opened reads as
 * empty.
 */
#pragma once

#include <QFile>

#include "activities/BluetoothLog.h"
#include "fakes/FakePlatform.h"
#include "platform/Paths.h"

// Everything written to "bluetooth.log" so far.
inline QString bluetoothLogText(FakePlatform& platform) {
    BluetoothLog::flush();
    QFile f(platform.paths.logFile("bluetooth.log"));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}
