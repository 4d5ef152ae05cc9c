/*
 * Samples the link state and byte counters on a timer and turns successive readings into rates.
 * `start` and `stop` count users, and the timer exists while that count is above zero. `sample`
 * reads on a queue and hands the result to `apply`, which updates the members and then emits
 * `sampled`, so listeners find one consistent set of values.
 */
#include "activities/NetworkMonitor.h"

#include <QJSEngine>

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

// Bytes per second from two readings of a counter; a counter that went
// backwards (an interface went away or was reset) counts as no traffic.
double rate(quint64 now, quint64 before, double seconds) {
    // The comparison comes first because an unsigned difference would wrap to a huge number. From
    // 1,000,000 to 1,500,000 bytes in 2 s gives 250,000.
    return now >= before ? double(now - before) / seconds : 0.0;
}

}  // namespace

NetworkMonitor& NetworkMonitor::shared() {
    return ServiceRegistry::get<NetworkMonitor>();
}

NetworkMonitor* NetworkMonitor::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&shared(), QJSEngine::CppOwnership);
    return &shared();
}

void NetworkMonitor::start() {
    ++m_users;
    if (m_timer) return;
    // Forgetting the last reading makes the next one a mere baseline; otherwise the traffic of the
    // whole pause would be averaged into one history point.
    m_last.reset();
    sample();
    m_timer = Platform::get<Clock>().every(1.0, 0.0, this, [this] { sample(); });
}

void NetworkMonitor::stop() {
    // The count stops at zero, so a surplus `stop` cannot cancel out a later `start`.
    m_users = std::max(0, m_users - 1);
    if (m_users > 0 || !m_timer) return;
    m_timer->stop();
    m_timer->deleteLater();
    m_timer = nullptr;
}

void NetworkMonitor::sample() {
    // A tick that comes while a reading is still running is skipped, so slow readings do not pile
    // up.
    if (m_sampling) return;
    m_sampling = true;
    const double time = Platform::get<Clock>().uptime();
    m_queue.run<Reading>(
        this,
        [] {
            auto& link = Platform::get<NetworkLink>();
            return Reading{link.linkState(), link.readCounters()};
        },
        [this, time](Reading reading) {
            m_sampling = false;
            apply(reading, time);
        });
}

void NetworkMonitor::apply(const Reading& reading, double time) {
    const NetworkLinkState& link = reading.link;
    const auto& primary = link.primaryInterface;
    m_online = primary.has_value();
    m_vpn = primary && link.primaryIsTunnel;
    const auto& wifi = link.wifi;
    if (!primary)
        m_wifi = false;
    else if (wifi && wifi->name == *primary)
        m_wifi = true;
    else  // a tunnel that runs over Wi-Fi
        m_wifi = m_vpn && wifi && wifi->ssid;
    // `m_wifi` is true only where `wifi` holds a value, which makes the access below valid.
    if (m_wifi)
        m_network = wifi->ssid.value_or(QString::fromUtf8("Wi\u2011Fi"));
    else if (primary)
        m_network = link.primaryIsPhysical ? QString("Ethernet") : *primary;
    else
        m_network.clear();

    // Time must have advanced, which also rules out a division by zero.
    if (m_last && time > m_last->time) {
        const double seconds = time - m_last->time;
        m_down = rate(reading.counters.received, m_last->counters.received, seconds);
        m_up = rate(reading.counters.sent, m_last->counters.sent, seconds);
        m_history.append(m_down);
        if (m_history.size() > kHistoryLength)
            m_history.remove(0, m_history.size() - kHistoryLength);
    }
    m_last = Last{reading.counters, time};
    emit sampled();
}
