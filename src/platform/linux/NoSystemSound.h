#pragma once

#include "platform/SystemSound.h"

// Where the sound module is missing: the named sounds stay silent.
class NoSystemSound : public SystemSound {
public:
    void play(const QString&) override {}
};
