#pragma once

#include <memory>

// The process's own memory. Freed heap memory may stay with the process for
// reuse; while it rests, Brimlet hands it back to the system.
class ProcessMemory {
public:
    virtual ~ProcessMemory() = default;
    static std::unique_ptr<ProcessMemory> createDefault();

    // Returns the free parts of the heap to the system.
    virtual void releaseFreeMemory() = 0;
};
