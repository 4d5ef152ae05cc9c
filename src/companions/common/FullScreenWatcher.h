#pragma once

#include <QObject>

#include "platform/SerialQueue.h"

class PlatformTimer;

// Whether the focused window of the application in front is in full-screen
// mode. Checked when another application comes to the front, 0.4 s after a
// desktop change and every 0.75 s; each change posts
// "Brimlet.finalCutFrontChanged".
class FullScreenWatcher : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
public:
    static FullScreenWatcher& shared();

    bool active() const { return m_active; }
    // A check is on its way and its answer not yet applied.
    bool isChecking() const { return m_checking; }

    // Once: observers, the timer and a first check.
    void start();
    // Starts one check off the main thread, unless one is in flight.
    void check();

signals:
    void activeChanged();

private:
    friend class ServiceRegistry;
    FullScreenWatcher();
    static bool isFrontWindowFullScreen(qint64 pid);
    void apply(bool result);

    bool m_active = false;
    PlatformTimer* m_timer = nullptr;
    SerialQueue m_queue{"brimlet.fullscreen"};
    bool m_checking = false;
};
