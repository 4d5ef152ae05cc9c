#pragma once

#include <QMap>

#include "platform/PowerAssertions.h"

class FakePowerAssertions : public PowerAssertions {
public:
    quint32 preventDisplaySleep(const QString& name) override {
        held.insert(++lastId, name);
        return lastId;
    }
    void release(quint32 id) override { held.remove(id); }

    QMap<quint32, QString> held;  // id → name
    quint32 lastId = 0;
};
