#pragma once

#include <QObject>
#include <atomic>
#include <chrono>
#include <thread>

// Watches that the main thread keeps handling events: another thread posts
// an event to it every few milliseconds and the longest wait before one is
// handled is kept. A liveness bound for tests, not a speed measurement.
class GuiLiveness {
public:
    GuiLiveness();
    ~GuiLiveness();

    // The longest time a posted event waited, including one still waiting.
    std::chrono::milliseconds worstDelay() const;

private:
    using Clock = std::chrono::steady_clock;
    std::atomic<bool> m_running{true};
    std::atomic<Clock::rep> m_postedAt{0};  // of the event not handled yet; 0 when none
    std::atomic<Clock::rep> m_worst{0};
    QObject m_receiver;  // on the main thread; its pending event goes with it
    std::thread m_poster;
};
