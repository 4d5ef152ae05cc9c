#include "platform/linux/MallocProcessMemory.h"

#include <malloc.h>

std::unique_ptr<ProcessMemory> ProcessMemory::createDefault() {
    return std::make_unique<MallocProcessMemory>();
}

namespace {

// glibc's own starting threshold, kept fixed.
constexpr int kLargeBlock = 128 * 1024;

}  // namespace

MallocProcessMemory::MallocProcessMemory() {
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
}

void MallocProcessMemory::releaseFreeMemory() {
    malloc_trim(0);
}
