#pragma once

#include <QHash>
#include <QObject>
#include <memory>
#include <vector>

#include "platform/PowerAssertions.h"

// Back ends tried in turn for each assertion until one holds it: the
// desktop's screen saver on the bus, then the X server's. Refused only when
// every one refuses.
class ChainedPowerAssertions : public PowerAssertions {
public:
    explicit ChainedPowerAssertions(std::vector<std::unique_ptr<PowerAssertions>> backends);

    quint32 preventDisplaySleep(const QString& name, QObject* context,
                                std::function<void()> refused) override;
    void release(quint32 id) override;

private:
    struct Hold {
        size_t backend;
        quint32 id;
    };
    void holdFrom(size_t backend, quint32 id, const QString& name, QObject* context,
                  std::function<void()> refused);

    QObject m_guard;  // answers of the back ends come here, never after us
    std::vector<std::unique_ptr<PowerAssertions>> m_backends;
    quint32 m_lastId = 0;
    QHash<quint32, Hold> m_holds;
};
