#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class NotchState;
class PlatformTimer;

// Opening tabs builds views, images and caches that are freed again when the
// notch closes or the tab changes, and the application's windows give their
// views back when they close, but the freed memory stays with the process.
// Once every notch has rested collapsed for a while after a closing, an open
// notch has rested on a tab for a while after a tab change, or a while has
// passed since the last window of the application closed, the view engine
// collects its garbage, drops the view types no view uses, the font engines
// of faces no text uses go, the windows let go of what their scene graphs
// kept for views that went, and the free heap goes back to the system: once
// per closing or tab change, never while resting.
class IdleMemoryRelease : public QObject {
    Q_OBJECT
public:
    static constexpr double kSettle = 3.0;  // seconds at rest before the release

    // Takes the process's memory back end at once, so that what it sets
    // for the allocator holds from the start.
    explicit IdleMemoryRelease(QObject* parent = nullptr);
    void watch(NotchState& state);

private:
    void reconsider();
    void tabChanged();
    bool anyOpen() const;
    void schedule();
    void cancel();
    void release();

    QList<QPointer<NotchState>> m_states;
    QPointer<PlatformTimer> m_pending;
    bool m_openedSinceRelease = false;
};
