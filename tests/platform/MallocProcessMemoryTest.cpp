#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/linux/MallocProcessMemory.h"

namespace {

// glibc raises its mapping threshold when a mapped block is freed, so the
// next block of that size would come from the heap and stay there.
TEST(MallocProcessMemoryTest, EveryLargeBlockIsMappedOnItsOwn) {
    MallocProcessMemory memory;
    // Larger than all the heap holds free: what the process allocated before
    // may have left several MiB there, which a block would be carved from.
    const size_t kBlock = std::max<size_t>(4 << 20, mallinfo2().fordblks + (1 << 20));
    // Called through a pointer, so that the compiler keeps every block.
    void* (*volatile allocate)(size_t) = std::malloc;
    for (int round = 0; round < 2; ++round) {
        auto* block = static_cast<char*>(allocate(kBlock));
        ASSERT_NE(block, nullptr);
        std::memset(block, round + 1, kBlock);
        EXPECT_GE(mallinfo2().hblkhd, kBlock) << "round " << round;
        EXPECT_EQ(block[kBlock - 1], round + 1);
        std::free(block);
    }
}

// Freeing what tops the heap keeps it with the process until it rests;
// resting hands it back.
TEST(MallocProcessMemoryTest, FreeHeapGoesBackOnlyWhenReleased) {
    MallocProcessMemory memory;
    // What the process allocated before left the heap with holes and a top
    // of any size. Starting from a rested heap, the blocks fill the holes
    // first; only those past the heap's end then surely top it.
    memory.releaseFreeMemory();
    const auto heapEnd = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // 4 MiB past the end in blocks below the mapping threshold and above the
    // sizes that glibc caches per thread.
    constexpr size_t kSmall = 2048, kCount = 2048, kTotal = kSmall * kCount;
    void* (*volatile allocate)(size_t) = std::malloc;
    // Each block holds the one allocated before it: no list of them takes
    // room on the heap.
    void* last = nullptr;
    for (size_t pastEnd = 0; pastEnd < kCount;) {
        void* block = allocate(kSmall);
        ASSERT_NE(block, nullptr);
        *static_cast<void**>(block) = last;
        last = block;
        if (reinterpret_cast<std::uintptr_t>(block) >= heapEnd) ++pastEnd;
    }
    while (last) {
        void* before = *static_cast<void**>(last);
        std::free(last);
        last = before;
    }
    EXPECT_GE(mallinfo2().keepcost, kTotal);
    memory.releaseFreeMemory();
    EXPECT_LT(mallinfo2().keepcost, kTotal / 4);
}

}  // namespace
