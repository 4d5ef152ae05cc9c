/*
 * Plays nothing and keeps the sounds it gets, in call order.
 */
#pragma once

#include <QList>

#include "platform/SoundPlayer.h"

class FakeSoundPlayer : public SoundPlayer {
public:
    void play(const QByteArray& wav) override { played.append(wav); }
    QList<QByteArray> played;
};
