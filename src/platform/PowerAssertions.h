#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// Power assertions: requests that keep the display awake while the user is
// idle. They end at the latest with the process.
class PowerAssertions {
public:
    virtual ~PowerAssertions() = default;
    static std::unique_ptr<PowerAssertions> createDefault();

    // Asks that the display not sleep, under a name the system may show;
    // returns the assertion's id, never 0. `refused` runs later, on the main
    // thread while `context` exists, when nothing here can keep the display
    // awake; the id then holds nothing.
    virtual quint32 preventDisplaySleep(const QString& name, QObject* context,
                                        std::function<void()> refused) = 0;
    virtual void release(quint32 id) = 0;
};
