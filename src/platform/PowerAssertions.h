#pragma once

#include <QString>
#include <memory>

// Power assertions: requests that keep the display awake while the user is
// idle. They end at the latest with the process.
class PowerAssertions {
public:
    virtual ~PowerAssertions() = default;
    static std::unique_ptr<PowerAssertions> createDefault();

    // Asks that the display not sleep, under a name the system may show;
    // returns the assertion's id, never 0. Whether the system grants it is
    // not reported.
    virtual quint32 preventDisplaySleep(const QString& name) = 0;
    virtual void release(quint32 id) = 0;
};
