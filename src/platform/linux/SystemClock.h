#pragma once

#include <QElapsedTimer>

#include "platform/Clock.h"

// The real clock: QDateTime for wall time, a steady clock for uptime and
// QTimer for timers.
class SystemClock : public Clock {
public:
    SystemClock();
    QDateTime now() const override;
    double uptime() const override;
    PlatformTimer* makeTimer(QObject* parent) override;

private:
    QElapsedTimer m_steady;
};
