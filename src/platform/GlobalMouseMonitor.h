#pragma once

#include <QObject>
#include <memory>

// Mouse presses anywhere in the session, in any application: the left, right
// and other buttons, never the wheel.
class GlobalMouseMonitor : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<GlobalMouseMonitor> createDefault();

    virtual bool isAvailable() const = 0;

signals:
    void mouseDown();
};
