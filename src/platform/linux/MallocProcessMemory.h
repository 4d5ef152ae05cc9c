#pragma once

#include "platform/ProcessMemory.h"

// glibc's allocator keeps freed memory in its arenas; malloc_trim returns the
// free pages of every arena. From the back end's making on, large blocks
// (the pictures and buffers of a view) are mapped on their own and go back to
// the system when freed: glibc would otherwise raise that threshold after the
// first such block is freed, and later ones would stay in the heap for good.
// Free memory at the top of a heap is handed back only then too, not at every
// free: a hand-back costs every thread of the process a flush of its address
// translations, and the renderer frees its buffers every frame.
class MallocProcessMemory : public ProcessMemory {
public:
    MallocProcessMemory();
    void releaseFreeMemory() override;
};
