#pragma once

#include <QString>
#include <QTime>

// The Bluetooth diagnostic log: "bluetooth.log" in the logs folder, one line
// per decision ("HH:mm:ss message"), started afresh when it has grown past
// 200,000 bytes. Lines also go to the application log, category "brimlet.bluetooth".
class BluetoothLog {
public:
    static constexpr qint64 kSizeLimit = 200'000;

    // May be called from any thread; appends keep the order of the calls.
    static void write(const QString& message);
    // Waits for the pending appends (tests).
    static void flush();

    static QString line(const QTime& time, const QString& message);
    // Device names come from nearby devices: no control characters reach a line.
    static QString printable(const QString& text);
};
