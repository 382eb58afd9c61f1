#include "platform/BlockPool.h"

#include "platform/World.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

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

// New blocks of every size, cut one after another from shared memory, never overlap: each is
// filled to its rounded-up size with its own byte and reads back whole once all are filled.
TEST(BlockPoolTest, NewBlocksOfMixedSizesAreWhollyUsableAndApart) {
    World world; // a pool of its own, with no blocks waiting
    struct Given {
        unsigned char* memory;
        std::size_t size;
    };
    std::vector<Given> given;
    for (std::size_t i = 0; i < 3000; ++i) {
        std::size_t size = (i * 37) % 1024 + 1;
        std::size_t rounded = (size + 15) / 16 * 16;
        auto* memory = static_cast<unsigned char*>(BlockPool::Allocate(size));
        ASSERT_NE(memory, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % 16, 0u) << size;
        std::memset(memory, static_cast<int>(i % 251), rounded);
        given.push_back({memory, size});
    }
    for (std::size_t i = 0; i < given.size(); ++i) {
        std::size_t rounded = (given[i].size + 15) / 16 * 16;
        for (std::size_t b = 0; b < rounded; ++b) {
            ASSERT_EQ(given[i].memory[b], i % 251) << "block " << i << " byte " << b;
        }
    }
    for (const Given& one : given) {
        BlockPool::Release(one.memory, one.size);
    }
}

// A block freed while another world is in use joins that world's pool, and stays its to hand out
// after the world it came from has ended.
TEST(BlockPoolTest, ABlockFreedUnderAnotherWorldOutlivesTheWorldItCameFrom) {
    auto first = std::make_unique<World>();
    void* block = BlockPool::Allocate(48);
    World second; // the latest made: in use from here on
    BlockPool::Release(block, 48);
    first.reset();
    void* again = BlockPool::Allocate(48);
    EXPECT_EQ(again, block);
    std::memset(again, 0x5a, 48);
    BlockPool::Release(again, 48);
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
