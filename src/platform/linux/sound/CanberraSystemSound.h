#pragma once

#include <optional>

#include "platform/SerialQueue.h"
#include "platform/SystemSound.h"

struct ca_context;

// Named sounds from the desktop's sound theme (the freedesktop theme as the
// fallback) through libcanberra. Connecting to the sound server blocks, so
// every call runs on a queue of its own.
class CanberraSystemSound : public SystemSound {
public:
    CanberraSystemSound();
    ~CanberraSystemSound() override;

    void play(const QString& name) override;

    // The sound-theme event that stands for a system sound name.
    static std::optional<QString> eventFor(const QString& name);

private:
    ca_context* m_context = nullptr;  // used on the queue only
    SerialQueue m_queue;
};
