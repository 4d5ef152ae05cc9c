/*
 * The paired list is updated before the signal goes out, so a slot that reads it sees the new
 * state.
 */
#include "fakes/FakeBluetoothDevices.h"

void FakeBluetoothDevices::connectDevice(BluetoothDevice device) {
    device.connected = true;
    // Drops the old entry, so reconnecting an address leaves no duplicate.
    paired.removeIf([&](const BluetoothDevice& d) { return d.address == device.address; });
    paired.append(device);
    emit deviceConnected(device);
}

void FakeBluetoothDevices::disconnectDevice(BluetoothDevice device) {
    device.connected = false;
    for (BluetoothDevice& d : paired)
        if (d.address == device.address) d.connected = false;
    emit deviceDisconnected(device);
}
