/*
 * Reports which interface carries the default route, what kind it is, the Wi-Fi network in use and
 * the bytes moved by physical interfaces. Routes and counters are read from procfs and sysfs at
 * each call. Wi-Fi details need blocking D-Bus calls, so linkState() takes them from a cache that
 * is refilled only when the NetworkManager watch says it is stale.
 */
#include "platform/linux/LinuxNetworkLink.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "platform/linux/SysfsAttribute.h"

std::unique_ptr<NetworkLink> NetworkLink::createDefault() {
    return std::make_unique<LinuxNetworkLink>("/proc/net/route", "/sys/class/net",
                                              QDBusConnection::systemBus());
}

namespace {

// Also the name of the manager's interface and the prefix of the device and access point
// interfaces below.
constexpr char kService[] = "org.freedesktop.NetworkManager";
constexpr char kManagerPath[] = "/org/freedesktop/NetworkManager";
constexpr uint kDeviceTypeWifi = 2;
// Holds for each call separately; reading the Wi-Fi state makes several, one after another.
constexpr int kCallTimeoutMs = 2000;

// Hardware types (ARPHRD_*) of tunnels: PPP, IPIP, IPv6-in-IPv6, SIT, GRE,
// and "none", which tun devices and WireGuard carry.
constexpr int kTunnelTypes[] = {512, 768, 769, 776, 778, 823, 65534};

}  // namespace

LinuxNetworkLink::LinuxNetworkLink(QString procNetRoute, QString sysClassNet, QDBusConnection bus)
    : m_route(std::move(procNetRoute)),
      m_sysNet(std::move(sysClassNet)),
      m_bus(std::move(bus)),
      m_watch(std::make_unique<NetworkManagerWatch>(m_bus)) {}

NetworkLinkState LinuxNetworkLink::linkState() {
    NetworkLinkState state;
    state.primaryInterface = defaultRouteInterface();
    // Without a default route both kind flags keep their default values.
    if (state.primaryInterface) {
        state.primaryIsPhysical = isPhysical(*state.primaryInterface);
        state.primaryIsTunnel = isTunnel(*state.primaryInterface);
    }
    state.wifi = wifiInterface();
    return state;
}

// The IPv4 default route with the lowest metric, as the kernel would choose.
std::optional<QString> LinuxNetworkLink::defaultRouteInterface() const {
    QFile f(m_route);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    f.readLine();  // header
    std::optional<QString> best;
    qint64 bestMetric = 0;
    constexpr uint kRouteUp = 0x1;
    while (!f.atEnd()) {
        const QStringList fields =
            QString::fromLatin1(f.readLine()).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        if (fields.size() < 8) continue;
        bool ok = false;
        const uint flags = fields[3].toUInt(&ok, 16);
        // Fields 1 and 7 are destination and mask; both all zero means "any address". Flags are
        // hexadecimal: "0003" has the up bit 0x1 set, "0002" does not and is skipped.
        if (fields[1] != "00000000" || fields[7] != "00000000" || !ok || !(flags & kRouteUp))
            continue;
        const qint64 metric = fields[6].toLongLong();
        // With metrics 600 for wlan0 and 100 for eth0, eth0 replaces wlan0. On a tie the earlier
        // line stays.
        if (!best || metric < bestMetric) {
            best = fields[0];
            bestMetric = metric;
        }
    }
    return best;
}

bool LinuxNetworkLink::isPhysical(const QString& interface) const {
    // sysfs has a "device" link only for interfaces backed by a device, so loopback, bridges and
    // tun interfaces do not count.
    return QFileInfo::exists(QString("%1/%2/device").arg(m_sysNet, interface));
}

bool LinuxNetworkLink::isTunnel(const QString& interface) const {
    bool ok = false;
    const int type =
        SysfsAttribute::text(QString("%1/%2/type").arg(m_sysNet, interface)).toInt(&ok);
    return ok && std::find(std::begin(kTunnelTypes), std::end(kTunnelTypes), type) !=
                     std::end(kTunnelTypes);
}

ByteCounters LinuxNetworkLink::readCounters() {
    ByteCounters total;
    const QDir dir(m_sysNet);
    for (const QString& interface : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Traffic through a VPN shows up on the tunnel and again on the card beneath it; adding up
        // physical interfaces alone counts it once.
        if (!isPhysical(interface)) continue;
        const QString stats = dir.filePath(interface + "/statistics/");
        total.received += SysfsAttribute::text(stats + "rx_bytes").toULongLong();
        total.sent += SysfsAttribute::text(stats + "tx_bytes").toULongLong();
    }
    return total;
}

namespace {

QVariant property(const QDBusConnection& bus, const QString& path, const QString& interface,
                  const QString& name) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, path, "org.freedesktop.DBus.Properties", "Get");
    call << interface << name;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    // An invalid QVariant stands for any failure. Callers convert it without a check and get 0, an
    // empty string or an empty path, which they treat as "not there".
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().first().value<QDBusVariant>().variant();
}

}  // namespace

std::optional<WifiInterface> LinuxNetworkLink::wifiInterface() {
    std::lock_guard lock(m_wifiLock);
    // The lock covers the D-Bus calls too, so a second caller waits for the fresh answer instead
    // of reading m_wifi while it is written. An empty result is cached like any other.
    if (m_watch->takeStale()) m_wifi = readWifiInterface();
    return m_wifi;
}

std::optional<WifiInterface> LinuxNetworkLink::readWifiInterface() const {
    if (!m_bus.isConnected()) return std::nullopt;
    const QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kManagerPath, kService, "GetDevices");
    const QDBusReply<QList<QDBusObjectPath>> devices =
        m_bus.call(call, QDBus::Block, kCallTimeoutMs);
    if (!devices.isValid()) return std::nullopt;
    const QString device = QString(kService) + ".Device";
    for (const QDBusObjectPath& path : devices.value()) {
        if (property(m_bus, path.path(), device, "DeviceType").toUInt() != kDeviceTypeWifi)
            continue;
        WifiInterface wifi{property(m_bus, path.path(), device, "Interface").toString(),
                           std::nullopt};
        const auto ap = property(m_bus, path.path(), device + ".Wireless", "ActiveAccessPoint")
                            .value<QDBusObjectPath>();
        // NetworkManager gives "/" when no access point is in use; an empty path comes from a
        // failed property call.
        if (!ap.path().isEmpty() && ap.path() != "/") {
            const QByteArray ssid =
                property(m_bus, ap.path(), QString(kService) + ".AccessPoint", "Ssid")
                    .toByteArray();
            if (!ssid.isEmpty()) wifi.ssid = QString::fromUtf8(ssid);
        }
        // The first Wi-Fi device decides, even when it is not connected; its ssid is then left
        // empty.
        return wifi;
    }
    return std::nullopt;
}
