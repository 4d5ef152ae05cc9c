#pragma once

#include <QDBusConnection>
#include <QObject>
#include <atomic>

class QDBusServiceWatcher;

// Marks what was read from NetworkManager stale whenever it announces a
// change (properties of its devices and access points, devices coming and
// going, the service itself starting or ending), so that readers ask again
// only then. Lives on the main thread, whichever thread makes it.
class NetworkManagerWatch : public QObject {
    Q_OBJECT
public:
    explicit NetworkManagerWatch(QDBusConnection bus);

    // True once after each change, and at first.
    bool takeStale() { return m_stale.exchange(false); }

private slots:
    void markStale() { m_stale = true; }

private:
    void watch(QDBusConnection bus);

    std::atomic<bool> m_stale{true};
};
