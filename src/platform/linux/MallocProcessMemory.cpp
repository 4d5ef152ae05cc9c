#include "platform/linux/MallocProcessMemory.h"

#include <malloc.h>

std::unique_ptr<ProcessMemory> ProcessMemory::createDefault() {
    return std::make_unique<MallocProcessMemory>();
}

void MallocProcessMemory::releaseFreeMemory() {
    malloc_trim(0);
}
