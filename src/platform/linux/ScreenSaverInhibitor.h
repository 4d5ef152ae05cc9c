#pragma once

#include <QDBusConnection>
#include <QHash>

#include "platform/PowerAssertions.h"
#include "platform/SerialQueue.h"

// Display-sleep assertions as inhibitions of the desktop's screen saver
// (org.freedesktop.ScreenSaver). The calls wait for the peer, so they run in
// order on a queue of their own; an inhibition the desktop refused is
// reported and not released.
class ScreenSaverInhibitor : public PowerAssertions {
public:
    explicit ScreenSaverInhibitor(QDBusConnection bus = QDBusConnection::sessionBus());
    ~ScreenSaverInhibitor() override;

    quint32 preventDisplaySleep(const QString& name, QObject* context,
                                std::function<void()> refused) override;
    void release(quint32 id) override;

private:
    QDBusConnection m_bus;
    quint32 m_lastId = 0;
    QHash<quint32, quint32> m_cookies;  // our id → the screen saver's cookie; on the queue only
    SerialQueue m_queue;
};
