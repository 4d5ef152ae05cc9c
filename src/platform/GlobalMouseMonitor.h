#pragma once

#include <QObject>
#include <memory>

// Mouse presses anywhere in the session, in any application: the left, right
// and other buttons, never the wheel. Pointer movement is reported too, but
// only while someone watches it, since every movement wakes the process.
class GlobalMouseMonitor : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<GlobalMouseMonitor> createDefault();

    virtual bool isAvailable() const = 0;

    // Users of `mouseMoved` count themselves in and out.
    void retainMotion() {
        if (m_motionUsers++ == 0) reportMotion(true);
    }
    void releaseMotion() {
        if (m_motionUsers > 0 && --m_motionUsers == 0) reportMotion(false);
    }
    bool reportsMotion() const { return m_motionUsers > 0; }

signals:
    // `time` is the window system's time stamp of the press, the one the
    // application's own windows see on it (`QInputEvent::timestamp`), so
    // that a window can tell a press that reached it; 0 when unknown.
    void mouseDown(quint64 time);
    // The pointer moved, anywhere; the event carries no position.
    void mouseMoved();

protected:
    virtual void reportMotion(bool on) = 0;

private:
    int m_motionUsers = 0;
};
