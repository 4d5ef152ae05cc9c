#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

struct WifiInterface {
    QString name;
    std::optional<QString> ssid;  // the network it is associated with

    bool operator==(const WifiInterface&) const = default;
};

// Which link carries the traffic right now.
struct NetworkLinkState {
    std::optional<QString> primaryInterface;  // the interface of the default route
    bool primaryIsPhysical = false;           // a network card, not a tunnel or bridge
    bool primaryIsTunnel = false;             // a VPN or point-to-point tunnel
    std::optional<WifiInterface> wifi;

    bool operator==(const NetworkLinkState&) const = default;
};

// Bytes moved through the machine's network cards since they came up.
struct ByteCounters {
    quint64 received = 0;
    quint64 sent = 0;
};

// The network as the system sees it. Both calls read system tables and may
// ask the network service: call them on a worker queue.
class NetworkLink {
public:
    virtual ~NetworkLink() = default;
    static std::unique_ptr<NetworkLink> createDefault();

    virtual NetworkLinkState linkState() = 0;
    // Totals over the physical interfaces; (0, 0) when they cannot be read.
    virtual ByteCounters readCounters() = 0;
};
