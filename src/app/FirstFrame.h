#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class PlatformTimer;
class QQuickWindow;

// Calls an action once, as soon as any of the given windows has put its
// first frame on the screen, or after `fallback` seconds on the platform
// clock when none has by then (a window the desktop never shows). The action
// runs on the main thread, whichever render loop drew the frame, and never
// once this object is gone.
class FirstFrame : public QObject {
    Q_OBJECT
public:
    FirstFrame(const QList<QQuickWindow*>& windows, double fallback, std::function<void()> action);

private:
    void fire();

    std::function<void()> m_action;
    QList<QMetaObject::Connection> m_frames;
    QPointer<PlatformTimer> m_fallback;
    bool m_fired = false;
};
