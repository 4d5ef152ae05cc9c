#include "platform/linux/MallocProcessMemory.h"

#include <malloc.h>

std::unique_ptr<ProcessMemory> ProcessMemory::createDefault() {
    return std::make_unique<MallocProcessMemory>();
}

namespace {

// glibc's own starting threshold, kept fixed.
constexpr int kLargeBlock = 128 * 1024;
// Free memory at the top of a heap stays up to this much until the process
// rests. glibc's default hands back anything above 128 KiB at every free: the
// renderer's threads free their frame's buffers each frame, and every hand-back
// flushes the address translations of all the threads on all processors.
constexpr int kKeptFree = 64 * 1024 * 1024;

}  // namespace

MallocProcessMemory::MallocProcessMemory() {
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
    mallopt(M_TRIM_THRESHOLD, kKeptFree);
}

void MallocProcessMemory::releaseFreeMemory() {
    malloc_trim(0);
}
