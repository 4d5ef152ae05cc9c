/*
 * A background thread stamps the time, queues one event to the main thread and waits for its
 * handler to swap the stamp back to 0 before posting the next. The longest gap between stamp and
 * handler is kept.
 */
#include "support/GuiLiveness.h"

#include <QMetaObject>

GuiLiveness::GuiLiveness() {
    m_poster = std::thread([this] {
        while (m_running) {
            // One event at a time: the next is posted once this one is handled.
            if (m_postedAt == 0) {
                m_postedAt = Clock::now().time_since_epoch().count();
                QMetaObject::invokeMethod(
                    &m_receiver,
                    [this] {
                        const auto waited =
                            Clock::now().time_since_epoch().count() - m_postedAt.exchange(0);
                        if (waited > m_worst) m_worst = waited;
                    },
                    Qt::QueuedConnection);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
}

GuiLiveness::~GuiLiveness() {
    m_running = false;
    m_poster.join();
}

std::chrono::milliseconds GuiLiveness::worstDelay() const {
    Clock::rep worst = m_worst;
    const Clock::rep pending = m_postedAt;
    // A stall still under way counts too: an event pending for 300 ms makes the result at least
    // 300 ms.
    if (pending != 0) worst = std::max(worst, Clock::now().time_since_epoch().count() - pending);
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::duration(worst));
}
