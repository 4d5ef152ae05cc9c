/*
 * Answers questions about batteries and peripherals from a cache that UPower fills over
 * asynchronous D-Bus calls. The constructor subscribes to signals, then asks for OnBattery and the
 * device list; each path listed or added later leads to a GetAll whose reply is stored in
 * m_devices, and PropertiesChanged signals are merged into that entry. snapshot and peripherals
 * translate the stored property maps without calling the bus. Until the OnBattery reply sets
 * m_answered, both go to the sysfs fallback instead.
 */
#include "platform/linux/UPowerPowerSources.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <cmath>

#include "platform/linux/DBusInput.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.UPower");
const QString kPath = QStringLiteral("/org/freedesktop/UPower");
const QString kDeviceInterface = QStringLiteral("org.freedesktop.UPower.Device");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// UPower's device kinds and states.
constexpr uint kLinePower = 1, kBattery = 2, kUps = 3;
constexpr uint kCharging = 1, kDischarging = 2;

// Passes the reply's value to handler once the call finishes. context is both the watcher's parent
// and the connection's receiver, so when it is destroyed first the handler, which captures this,
// no longer runs. An error reply is dropped and the caller's state stays as it was.
template <class Reply, class Handler>
void whenAnswered(const QDBusPendingCall& call, QObject* context, Handler handler) {
    auto* watcher = new QDBusPendingCallWatcher(call, context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, handler](QDBusPendingCallWatcher*) {
                         Reply reply = *watcher;
                         // The watcher is the sender of the signal being handled, so its deletion
                         // waits for the event loop.
                         watcher->deleteLater();
                         if (!reply.isError()) handler(reply.value());
                     });
}

QString deviceName(const QVariantMap& device) {
    const QString model = device.value("Model").toString().trimmed();
    return model.isEmpty() ? device.value("NativePath").toString() : model;
}

}  // namespace

UPowerPowerSources::UPowerPowerSources(QDBusConnection bus, SysfsPowerSupply fallback)
    : m_bus(std::move(bus)), m_fallback(std::move(fallback)) {
    // Without a bus m_answered stays false, and the queries keep to the fallback.
    if (!m_bus.isConnected()) return;
    // The path is left empty because each device sends this signal from its own object; the slot
    // takes the path from the message.
    DBusInput::connect(m_bus, kService, QString(), kProperties, "PropertiesChanged", "sa{sv}as",
                       this,
                       SLOT(onPropertiesChanged(QString, QVariantMap, QStringList, QDBusMessage)));
    DBusInput::connect(m_bus, kService, kPath, kService, "DeviceAdded", "o", this,
                       SLOT(onDeviceAdded(QDBusObjectPath)));
    DBusInput::connect(m_bus, kService, kPath, kService, "DeviceRemoved", "o", this,
                       SLOT(onDeviceRemoved(QDBusObjectPath)));
    // Asked only after subscribing, so that a change between the answer and the subscription is
    // not missed.
    fetchDaemon();
    enumerate();
}

void UPowerPowerSources::fetchDaemon() {
    auto call = QDBusMessage::createMethodCall(kService, kPath, kProperties, "Get");
    call << kService << QStringLiteral("OnBattery");
    whenAnswered<QDBusPendingReply<QDBusVariant>>(m_bus.asyncCall(call), this,
                                                  [this](const QDBusVariant& v) {
                                                      // Set nowhere else: an error reply leaves the
                                                      // fallback in use. The signal below goes out even if
                                                      // OnBattery is false, since the source of the
                                                      // answers has just switched.
                                                      m_answered = true;
                                                      m_onBattery = v.variant().toBool();
                                                      emit changed();
                                                  });
}

void UPowerPowerSources::enumerate() {
    const auto call = QDBusMessage::createMethodCall(kService, kPath, kService, "EnumerateDevices");
    whenAnswered<QDBusPendingReply<QList<QDBusObjectPath>>>(
        m_bus.asyncCall(call), this, [this](const QList<QDBusObjectPath>& paths) {
            for (const QDBusObjectPath& path : paths) fetchDevice(path.path());
        });
}

void UPowerPowerSources::fetchDevice(const QString& path) {
    auto call = QDBusMessage::createMethodCall(kService, path, kProperties, "GetAll");
    call << kDeviceInterface;
    whenAnswered<QDBusPendingReply<QVariantMap>>(m_bus.asyncCall(call), this,
                                                 [this, path](const QVariantMap& p) {
                                                     // Replaces the whole map, so fetching a known path
                                                     // again refreshes its entry and adds no second one.
                                                     m_devices.insert(path, p);
                                                     emit changed();
                                                 });
}

void UPowerPowerSources::onPropertiesChanged(const QString& interface,
                                             const QVariantMap& changedProps,
                                             const QStringList& invalidated,
                                             const QDBusMessage& message) {
    const QString path = message.path();
    // The daemon's own properties, of which only OnBattery is kept.
    if (interface == kService && path == kPath) {
        if (changedProps.contains("OnBattery")) {
            m_onBattery = changedProps.value("OnBattery").toBool();
            emit changed();
        }
        return;
    }
    // A device whose GetAll has not been answered is skipped: an entry made from a partial change
    // would lack keys such as Type and PowerSupply.
    if (interface != kDeviceInterface || !m_devices.contains(path)) return;
    // Invalidated properties come as names without values, so the device is read again in full,
    // which covers changedProps too.
    if (!invalidated.isEmpty()) {
        fetchDevice(path);
        return;
    }
    // Merged key by key: a change holding only Percentage leaves Model and Type in place.
    QVariantMap& device = m_devices[path];
    for (auto it = changedProps.begin(); it != changedProps.end(); ++it)
        device.insert(it.key(), it.value());
    emit changed();
}

void UPowerPowerSources::onDeviceAdded(const QDBusObjectPath& path) {
    fetchDevice(path.path());
}

void UPowerPowerSources::onDeviceRemoved(const QDBusObjectPath& path) {
    // remove returns the number of entries removed, so an unknown path raises no signal.
    if (m_devices.remove(path.path())) emit changed();
}

std::optional<QList<PowerSourceDescription>> UPowerPowerSources::snapshot() const {
    if (!m_answered) return m_fallback.snapshot();
    QList<PowerSourceDescription> sources;
    for (const QVariantMap& device : m_devices) {
        const uint type = device.value("Type").toUInt();
        // Keeps batteries and UPSes that supply the machine. A missing Type reads as 0 and a
        // missing PowerSupply as false, so an incomplete entry is skipped.
        if (!device.value("PowerSupply").toBool() || (type != kBattery && type != kUps)) continue;
        // A device that does not report IsPresent counts as present.
        if (!device.value("IsPresent", true).toBool()) continue;
        PowerSourceDescription source;
        source.type = type == kUps ? PowerSourceDescription::Type::ups
                                   : PowerSourceDescription::Type::internalBattery;
        source.name = deviceName(device);
        const double energy = device.value("Energy").toDouble();
        const double energyFull = device.value("EnergyFull").toDouble();
        // Milliwatt-hours where the battery reports energy, else the percent.
        if (energyFull > 0) {
            // Energy is in watt-hours: 41.5 of 50 becomes 41500 of 50000.
            source.currentCapacity = std::llround(energy * 1000);
            source.maxCapacity = std::llround(energyFull * 1000);
        } else if (device.contains("Percentage")) {
            // Hundredths of a percent keep the fraction: 57.25 becomes 5725 of 10000.
            source.currentCapacity = std::llround(device.value("Percentage").toDouble() * 100);
            source.maxCapacity = 10000;
        }
        // A UPS is judged by its own State, where anything but discharging, even a missing value,
        // counts as mains; batteries share the daemon's OnBattery.
        source.onMains =
            type == kUps ? device.value("State").toUInt() != kDischarging : !m_onBattery;
        sources.append(source);
    }
    return sources;
}

QList<PeripheralBattery> UPowerPowerSources::peripherals() const {
    if (!m_answered) {
        // Starts a read and returns at once with the last finished list, empty before the first
        // one; changed() tells when to ask again.
        readFallbackPeripherals();
        return m_fallbackPeripherals;
    }
    QList<PeripheralBattery> batteries;
    for (const QVariantMap& device : m_devices) {
        const uint type = device.value("Type").toUInt();
        // The counterpart of the filter in snapshot: devices that do not supply the machine, and
        // only those with a level to show.
        if (device.value("PowerSupply").toBool() || type == kLinePower ||
            !device.contains("Percentage"))
            continue;
        if (!device.value("IsPresent", true).toBool()) continue;
        batteries.append({deviceName(device),
                          static_cast<int>(std::lround(device.value("Percentage").toDouble())),
                          device.value("State").toUInt() == kCharging});
    }
    return batteries;
}

void UPowerPowerSources::readFallbackPeripherals() const {
    if (m_fallbackReading) return;
    m_fallbackReading = true;
    // The query is const, but its result arrives later and has to emit a signal from this object.
    auto* self = const_cast<UPowerPowerSources*>(this);
    // The job works on its own copy of the fallback, so it touches no member while it runs.
    m_fallbackQueue.run<QList<PeripheralBattery>>(
        self, [fallback = m_fallback] { return fallback.peripherals(); },
        [self](QList<PeripheralBattery> batteries) {
            self->m_fallbackReading = false;
            // An unchanged list stays silent. Otherwise a listener that calls peripherals on
            // changed() would start a read that signals again, without end.
            if (batteries == self->m_fallbackPeripherals) return;
            self->m_fallbackPeripherals = std::move(batteries);
            emit self->changed();
        });
}

std::unique_ptr<PowerSources> PowerSources::createDefault() {
    return std::make_unique<UPowerPowerSources>();
}
