#pragma once

#include "platform/BluetoothDevices.h"

// Paired devices set by the test; `connect` and `disconnect` send the signals
// as the system would.
class FakeBluetoothDevices : public BluetoothDevices {
    Q_OBJECT
public:
    void startWatching() override { watching = true; }
    QList<BluetoothDevice> pairedDevices() const override { return paired; }

    void connectDevice(BluetoothDevice device);
    void disconnectDevice(BluetoothDevice device);

    QList<BluetoothDevice> paired;
    bool watching = false;
};
