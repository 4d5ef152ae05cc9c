#pragma once

#include <QObject>
#include <functional>

// The global hot key Control+Option+N (Control+Alt+N on this keyboard
// layout's terms). Each press runs the handler on the main thread once the
// current event has been handled.
class HotKey : public QObject {
    Q_OBJECT
public:
    static HotKey& shared();

    // Replaces the handler; the key itself is registered once and stays.
    void install(std::function<void()> handler);

private:
    friend class ServiceRegistry;
    HotKey() = default;
    void pressed();

    std::function<void()> m_handler;
    bool m_registered = false;
};
