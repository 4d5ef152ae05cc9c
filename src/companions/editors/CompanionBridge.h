#pragma once

#include <QObject>

// What every companion bridge publishes: whether its application runs. The
// companion tab of a bridge is offered only while it does.
class CompanionBridge : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
public:
    using QObject::QObject;

    bool running() const { return m_running; }
    // Published by the bridge's own application tracking.
    void setRunning(bool running);

signals:
    void runningChanged();

private:
    bool m_running = false;
};
