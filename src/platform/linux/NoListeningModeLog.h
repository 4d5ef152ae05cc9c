#pragma once

#include "platform/ListeningModeLog.h"

// No Linux Bluetooth stack reports the listening mode of headphones (noise
// cancellation, transparency): there is nothing to follow.
class NoListeningModeLog : public ListeningModeLog {
public:
    bool isAvailable() const override { return false; }
    std::unique_ptr<ListeningModeStream> open() override { return nullptr; }
};
