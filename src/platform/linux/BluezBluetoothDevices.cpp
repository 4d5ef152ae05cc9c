/*
 * Keeps a table of BlueZ's devices by object path and turns changes in it into connect and
 * disconnect signals. Watching starts with subscriptions to the object manager's and the
 * properties' signals, followed by one request for all present objects. The reply, added
 * interfaces and changed properties all end in the same merging step, which compares the connected
 * state before and after. Removal of a device's interface drops its entry.
 */
#include "platform/linux/BluezBluetoothDevices.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QRegularExpression>

#include "platform/linux/DBusInput.h"

std::unique_ptr<BluetoothDevices> BluetoothDevices::createDefault() {
    return std::make_unique<BluezBluetoothDevices>(QDBusConnection::systemBus());
}

namespace {

constexpr char kService[] = "org.bluez";
constexpr char kDevice[] = "org.bluez.Device1";
constexpr char kBattery[] = "org.bluez.Battery1";

using InterfaceMap = QMap<QString, QVariantMap>;
using ObjectMap = QMap<QDBusObjectPath, InterfaceMap>;

// "bluetooth:v004Cp2014d0107" or "usb:v05ACp0265d0100": the product id
// follows the "p".
std::optional<int> productIdOf(const QString& modalias) {
    // Anchored at the start, with exactly four hex digits for each id; a text of another shape
    // gives no product id.
    static const QRegularExpression pattern("^[a-z]+:v[0-9A-Fa-f]{4}p([0-9A-Fa-f]{4})");
    const auto match = pattern.match(modalias);
    if (!match.hasMatch()) return std::nullopt;
    // For "bluetooth:v004Cp2014d0107" the captured "2014" is read as hex and gives 8212. Four hex
    // digits always fit an int, and the pattern has already ruled out other characters.
    return match.captured(1).toInt(nullptr, 16);
}

}  // namespace

BluezBluetoothDevices::BluezBluetoothDevices(QDBusConnection bus) : m_bus(std::move(bus)) {
    qDBusRegisterMetaType<InterfaceMap>();
    qDBusRegisterMetaType<ObjectMap>();
}

void BluezBluetoothDevices::startWatching() {
    // The flag is set only once the bus is connected, so a call made too early does nothing and
    // can be repeated; later calls do not subscribe twice.
    if (m_watching || !m_bus.isConnected()) return;
    m_watching = true;
    // Naming the service makes Qt accept these signals from its owner only.
    DBusInput::connect(m_bus, kService, "/", "org.freedesktop.DBus.ObjectManager",
                       "InterfacesAdded", "oa{sa{sv}}", this,
                       SLOT(onInterfacesAdded(QDBusMessage)));
    DBusInput::connect(m_bus, kService, "/", "org.freedesktop.DBus.ObjectManager",
                       "InterfacesRemoved", "oas", this, SLOT(onInterfacesRemoved(QDBusMessage)));
    // The empty path takes the signal from every object of the service; the handler learns which
    // device it concerns from the message's own path.
    DBusInput::connect(m_bus, kService, QString(), "org.freedesktop.DBus.Properties",
                       "PropertiesChanged", "sa{sv}as", this,
                       SLOT(onPropertiesChanged(QDBusMessage)));
    // Asked after the subscriptions, so a device that appears in between is not missed. One
    // reported both ways is merged into the same entry. The call does not block, so the table
    // stays empty until an answer or a signal arrives.
    const QDBusMessage call = QDBusMessage::createMethodCall(
        kService, "/", "org.freedesktop.DBus.ObjectManager", "GetManagedObjects");
    m_bus.callWithCallback(call, this, SLOT(onManagedObjects(QDBusMessage)));
}

QList<BluetoothDevice> BluezBluetoothDevices::pairedDevices() const {
    // Comes out in the hash's order, which is not stable; unpaired devices stay in the table but
    // are left out here.
    QList<BluetoothDevice> devices;
    for (const Entry& entry : m_devices)
        if (entry.paired) devices.append(entry.device);
    return devices;
}

void BluezBluetoothDevices::onManagedObjects(const QDBusMessage& reply) {
    if (!DBusInput::hasSignature(reply, "a{oa{sa{sv}}}")) return;
    // The inner map is walked in key order, so an object's Battery1 is applied before its Device1,
    // and a connect signal sent from this reply already carries the battery level.
    const auto objects = qdbus_cast<ObjectMap>(reply.arguments().first().value<QDBusArgument>());
    for (auto it = objects.begin(); it != objects.end(); ++it)
        for (auto iface = it.value().begin(); iface != it.value().end(); ++iface)
            update(it.key().path(), iface.key(), iface.value());
}

void BluezBluetoothDevices::onInterfacesAdded(const QDBusMessage& message) {
    // Reading by index counts on the body "oa{sa{sv}}" named when the signal was connected.
    const QString path = message.arguments()[0].value<QDBusObjectPath>().path();
    const auto interfaces = qdbus_cast<InterfaceMap>(message.arguments()[1].value<QDBusArgument>());
    for (auto it = interfaces.begin(); it != interfaces.end(); ++it)
        update(path, it.key(), it.value());
}

void BluezBluetoothDevices::onInterfacesRemoved(const QDBusMessage& message) {
    const QString path = message.arguments()[0].value<QDBusObjectPath>().path();
    // Only the loss of Device1 drops the entry; an object that loses some other interface stays
    // known.
    if (!message.arguments()[1].toStringList().contains(kDevice)) return;
    // The entry leaves the table before the signal goes out, so a directly connected receiver that
    // asks for the paired devices no longer finds it.
    const Entry removed = m_devices.take(path);
    if (removed.device.connected) emit deviceDisconnected(removed.device);
}

void BluezBluetoothDevices::onPropertiesChanged(const QDBusMessage& message) {
    const QString interface = message.arguments()[0].toString();
    const auto changed = qdbus_cast<QVariantMap>(message.arguments()[1].value<QDBusArgument>());
    update(message.path(), interface, changed);
}

void BluezBluetoothDevices::update(const QString& path, const QString& interface,
                                   const QVariantMap& properties) {
    if (interface != kDevice && interface != kBattery) return;
    // Creates the entry when the path is new. If the battery's properties come first, the entry
    // waits as unpaired until Device1 fills in the rest.
    Entry& entry = m_devices[path];
    BluetoothDevice& device = entry.device;
    const bool wasConnected = device.connected;
    if (interface == kBattery) {
        if (properties.contains("Percentage")) device.battery = properties["Percentage"].toInt();
        return;
    }
    // A change message carries only some of the properties, so one that is absent keeps its
    // earlier value instead of being cleared.
    if (properties.contains("Address")) device.address = properties["Address"].toString();
    if (properties.contains("Alias")) device.name = properties["Alias"].toString();
    if (properties.contains("Class")) device.deviceClass = properties["Class"].toUInt();
    if (properties.contains("Modalias"))
        device.productId = productIdOf(properties["Modalias"].toString());
    if (properties.contains("Paired")) entry.paired = properties["Paired"].toBool();
    if (properties.contains("Connected")) device.connected = properties["Connected"].toBool();
    // Sent after all properties are merged, so receivers see the new name and address too. Only a
    // transition counts: a repeated "Connected" of true sends nothing, while a device already
    // connected when first read is announced.
    if (device.connected && !wasConnected) emit deviceConnected(device);
    if (!device.connected && wasConnected) emit deviceDisconnected(device);
}
