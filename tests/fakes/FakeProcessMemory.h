#pragma once

#include "platform/ProcessMemory.h"

// Counts the times memory was handed back.
class FakeProcessMemory : public ProcessMemory {
public:
    void releaseFreeMemory() override { ++releases; }

    int releases = 0;
};
