#include "platform/BlockPool.h"

#include <cstring>
#include <gtest/gtest.h>

namespace qf {
namespace {

// A freed block serves the next allocation of its size step, and only of that step.
TEST(BlockPoolTest, FreedBlockIsReusedForItsSizeStepOnly) {
    void* first = BlockPool::Allocate(40);
    std::memset(first, 0xab, 40);
    BlockPool::Release(first, 40);
    void* other = BlockPool::Allocate(100); // another step: must not get the freed block
    EXPECT_NE(other, first);
    void* again = BlockPool::Allocate(48); // 40 and 48 share the step of 48 bytes
    EXPECT_EQ(again, first);
    std::memset(again, 0, 48); // the whole rounded-up block is usable
    void* fresh = BlockPool::Allocate(48);
    EXPECT_NE(fresh, again);
    BlockPool::Release(fresh, 48);
    BlockPool::Release(again, 48);
    BlockPool::Release(other, 100);

    void* large = BlockPool::Allocate(5000); // beyond the pooled sizes: straight from the heap
    ASSERT_NE(large, nullptr);
    BlockPool::Release(large, 5000);
}

#if defined(__SANITIZE_ADDRESS__)
// A block waiting on the free list reads as freed to AddressSanitizer.
TEST(BlockPoolDeathTest, UseOfAWaitingBlockIsCaught) {
    auto* block = static_cast<char*>(BlockPool::Allocate(64));
    BlockPool::Release(block, 64);
    EXPECT_DEATH({ block[8] = 1; }, "use-after-poison");
}
#endif

} // namespace
} // namespace qf
