#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/linux/MallocProcessMemory.h"

namespace {

// glibc raises its mapping threshold when a mapped block is freed, so the
// next block of that size would come from the heap and stay there.
TEST(MallocProcessMemoryTest, EveryLargeBlockIsMappedOnItsOwn) {
    MallocProcessMemory memory;
    constexpr size_t kBlock = 4 << 20;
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
    // 4 MiB in blocks below the mapping threshold and above the sizes that
    // glibc caches per thread.
    constexpr size_t kSmall = 2048, kCount = 2048, kTotal = kSmall * kCount;
    void* (*volatile allocate)(size_t) = std::malloc;
    std::vector<void*> blocks;
    blocks.reserve(kCount);
    for (size_t i = 0; i < kCount; ++i) blocks.push_back(allocate(kSmall));
    for (void* block : blocks) std::free(block);
    EXPECT_GE(mallinfo2().keepcost, kTotal);
    memory.releaseFreeMemory();
    EXPECT_LT(mallinfo2().keepcost, kTotal / 4);
}

}  // namespace
