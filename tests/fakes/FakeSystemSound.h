/*
 * Plays nothing and keeps the names asked for, in call order.
 */
#pragma once

#include <QStringList>

#include "platform/SystemSound.h"

class FakeSystemSound : public SystemSound {
public:
    void play(const QString& name) override { played.append(name); }
    QStringList played;
};
