#pragma once

#include <QDBusConnection>
#include <QString>
#include <memory>
#include <mutex>

#include "platform/NetworkLink.h"
#include "platform/linux/NetworkManagerWatch.h"

// The default route from /proc/net/route, interface kinds and byte counters
// from /sys/class/net, the Wi-Fi device and its access point from
// NetworkManager over D-Bus, asked again only after it announces a change.
class LinuxNetworkLink : public NetworkLink {
public:
    LinuxNetworkLink(QString procNetRoute, QString sysClassNet, QDBusConnection bus);

    NetworkLinkState linkState() override;
    ByteCounters readCounters() override;

private:
    std::optional<QString> defaultRouteInterface() const;
    bool isPhysical(const QString& interface) const;
    bool isTunnel(const QString& interface) const;
    std::optional<WifiInterface> wifiInterface();
    std::optional<WifiInterface> readWifiInterface() const;

    QString m_route;
    QString m_sysNet;
    QDBusConnection m_bus;
    std::unique_ptr<NetworkManagerWatch> m_watch;
    std::mutex m_wifiLock;
    std::optional<WifiInterface> m_wifi;
};
