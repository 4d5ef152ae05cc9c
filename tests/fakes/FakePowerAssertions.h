/*
 * Tracks the display-sleep assertions in force by id and lets a test refuse one later, as a
 * desktop might.
 */
#pragma once

#include <QMap>
#include <QPointer>
#include <functional>

#include "platform/PowerAssertions.h"

class FakePowerAssertions : public PowerAssertions {
public:
    quint32 preventDisplaySleep(const QString& name, QObject* context,
                                std::function<void()> refused) override {
        // Raised before use, so the first id is 1.
        held.insert(++lastId, name);
        m_refusals.insert(lastId, {context, std::move(refused)});
        return lastId;
    }
    void release(quint32 id) override { held.remove(id); }

    // The desktop refuses an assertion.
    void refuse(quint32 id) {
        held.remove(id);
        // Taking the entry out lets the callback run once at most; an unknown id yields a null
        // context and calls nothing.
        auto [context, refused] = m_refusals.take(id);
        if (context && refused) refused();
    }
    void refuseLast() { refuse(lastId); }

    QMap<quint32, QString> held;  // id → name
    quint32 lastId = 0;

private:
    QMap<quint32, std::pair<QPointer<QObject>, std::function<void()>>> m_refusals;
};
