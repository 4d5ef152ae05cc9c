#include "app/FirstFrame.h"

#include <QQuickWindow>

#include "platform/Clock.h"
#include "platform/Platform.h"

FirstFrame::FirstFrame(const QList<QQuickWindow*>& windows, double fallback,
                       std::function<void()> action)
    : m_action(std::move(action)) {
    // A threaded render loop swaps on its own thread: the connection queues
    // the call to this object's.
    for (QQuickWindow* window : windows)
        m_frames << connect(window, &QQuickWindow::frameSwapped, this, &FirstFrame::fire);
    m_fallback = Platform::get<Clock>().after(fallback, this, [this] { fire(); });
}

void FirstFrame::fire() {
    if (m_fired) return;
    m_fired = true;
    // Later frames and the fallback call nothing.
    for (const QMetaObject::Connection& frame : std::as_const(m_frames)) disconnect(frame);
    if (m_fallback) m_fallback->stop();
    m_action();
}
