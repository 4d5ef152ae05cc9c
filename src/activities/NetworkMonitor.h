#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

#include "platform/NetworkLink.h"
#include "platform/SerialQueue.h"

class PlatformTimer;
class QQmlEngine;
class QJSEngine;

// The network state for the network widget: online or not, the link and its
// name, a VPN in front, and the download and upload rates with a short
// history. Samples once a second while at least one view uses it.
class NetworkMonitor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double down READ down NOTIFY sampled)
    Q_PROPERTY(double up READ up NOTIFY sampled)
    Q_PROPERTY(QList<double> history READ history NOTIFY sampled)
    Q_PROPERTY(QString network READ network NOTIFY sampled)  // "" when none
    Q_PROPERTY(bool wifi READ wifi NOTIFY sampled)
    Q_PROPERTY(bool vpn READ vpn NOTIFY sampled)
    Q_PROPERTY(bool online READ online NOTIFY sampled)

public:
    static constexpr int kHistoryLength = 40;
    static NetworkMonitor& shared();
    static NetworkMonitor* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE void start();  // one more user
    Q_INVOKABLE void stop();   // one user fewer
    void sample();

    double down() const { return m_down; }
    double up() const { return m_up; }
    QList<double> history() const { return m_history; }
    QString network() const { return m_network; }
    bool wifi() const { return m_wifi; }
    bool vpn() const { return m_vpn; }
    bool online() const { return m_online; }
    int users() const { return m_users; }

signals:
    void sampled();

private:
    friend class ServiceRegistry;
    struct Reading {
        NetworkLinkState link;
        ByteCounters counters;
    };
    struct Last {
        ByteCounters counters;
        double time = 0;
    };

    NetworkMonitor() = default;
    void apply(const Reading& reading, double time);

    double m_down = 0;
    double m_up = 0;
    QList<double> m_history;
    QString m_network;
    bool m_wifi = false;
    bool m_vpn = false;
    bool m_online = true;
    PlatformTimer* m_timer = nullptr;
    int m_users = 0;
    std::optional<Last> m_last;
    bool m_sampling = false;
    SerialQueue m_queue{"brimlet.network"};
};
