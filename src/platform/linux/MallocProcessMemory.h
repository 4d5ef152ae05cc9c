#pragma once

#include "platform/ProcessMemory.h"

// glibc's allocator keeps freed memory in its arenas; malloc_trim returns the
// free pages of every arena. From the back end's making on, large blocks
// (the pictures and buffers of a view) are mapped on their own and go back to
// the system when freed: glibc would otherwise raise that threshold after the
// first such block is freed, and later ones would stay in the heap for good.
class MallocProcessMemory : public ProcessMemory {
public:
    MallocProcessMemory();
    void releaseFreeMemory() override;
};
