#pragma once

#include "platform/ProcessMemory.h"

// glibc's allocator keeps freed memory in its arenas; malloc_trim returns the
// free pages of every arena.
class MallocProcessMemory : public ProcessMemory {
public:
    void releaseFreeMemory() override;
};
