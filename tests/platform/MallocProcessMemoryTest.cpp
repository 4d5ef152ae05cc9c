#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>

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

}  // namespace
