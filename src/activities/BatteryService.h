#pragma once

#include <QObject>
#include <optional>

// The machine's internal battery: on mains power or not, and its charge.
struct MacBatteryReading {
    bool onAC = false;
    int percent = 0;
};

// The one reader of the internal battery; none on a machine without one.
std::optional<MacBatteryReading> readMacBattery();

// Shows the plug, unplug and low-battery activities of the internal battery.
class BatteryService : public QObject {
    Q_OBJECT
public:
    static BatteryService& shared();

    // Follows the power sources from now on and reads them once at once.
    void start();
    // Queues a refresh on the main thread.
    void powerSourcesChanged();
    void refresh();

private:
    friend class ServiceRegistry;
    BatteryService() = default;

    bool m_started = false;
    std::optional<bool> m_wasOnAC;
    bool m_warnedLow = false;
};
