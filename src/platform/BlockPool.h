#pragma once
// Memory for the engine's small, short-lived allocations: scene objects, components and routine
// frames come and go by the thousand as boards fill and clear. Freed blocks wait on a free list per
// size (in steps of 16 bytes, up to 1 KiB) for the next allocation of that size; larger ones go to
// the heap. Each world has its pool and puts it in use with its handle table. Engine code runs on
// one thread only, so the lists take no lock.
//
// New blocks are cut one after another from 64 KiB slabs, so a scene's objects and components lie
// packed together rather than spread among the heap's other allocations with a heap header each.
// A block may end on another pool's list than the one it came from (freed while another world is
// in use) and may outlive its world (a compiled template's list kept in the resources), so slabs
// are never given back: a pool that ends hands its waiting blocks and the rest of its slab to a
// reserve that pools take from before a new slab is made (the one place with a lock). Under
// AddressSanitizer every block is its own heap allocation instead, freed when its pool ends, so an
// overrun or a leak of one block is still caught.

#include <cstddef>
#include <sanitizer/asan_interface.h>

namespace qf {

class BlockPool {
public:
    BlockPool() = default;
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // The pool allocations take from on this thread; Install(nullptr) puts the spare one in use
    // (never freed, for memory handed out and back while no world is in use).
    static void Install(BlockPool* pool) { current = pool != nullptr ? pool : &Spare(); }

    // Inline: taking a waiting block or giving one back is a few loads and stores, done for every
    // object, component and routine frame.
    static void* Allocate(std::size_t size) {
        if (size == 0 || size > kLargestPooled) {
            return AllocateFresh(size);
        }
        std::size_t bucket = Bucket(size);
        FreeBlock*& head = Lists()[bucket];
        FreeBlock* block = head;
        if (block == nullptr) {
            return AllocateFresh(size);
        }
        ASAN_UNPOISON_MEMORY_REGION(block + 1, bucket * kStep - sizeof(FreeBlock));
        head = block->next;
        return block;
    }
    static void Release(void* memory, std::size_t size) noexcept {
        if (memory == nullptr || size == 0 || size > kLargestPooled) {
            ReleaseToHeap(memory);
            return;
        }
        std::size_t bucket = Bucket(size);
        auto* block = static_cast<FreeBlock*>(memory);
        FreeBlock*& head = Lists()[bucket];
        block->next = head;
        head = block;
        // Under AddressSanitizer a waiting block reads as freed, so a use after free is still caught.
        // The link stays readable, so the leak checker still sees the blocks behind it.
        ASAN_POISON_MEMORY_REGION(block + 1, bucket * kStep - sizeof(FreeBlock));
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::size_t kStep = 16;
    static constexpr std::size_t kLargestPooled = 1024;
    static std::size_t Bucket(std::size_t size) { return (size + kStep - 1) / kStep; }
    // Out of line: a new block (rounded up, so any block of its bucket serves any size of it), or a
    // size the pool does not keep.
    [[gnu::noinline]] static void* AllocateFresh(std::size_t size);
    // A block of `bucket` from the reserve or a new stretch of slab (not under AddressSanitizer).
    void* CutBlock(std::size_t bucket);
    [[gnu::noinline]] static void ReleaseToHeap(void* memory) noexcept;
    [[gnu::noinline]] static BlockPool& Spare();
    static FreeBlock** Lists() {
        if (current == nullptr) [[unlikely]] {
            current = &Spare();
        }
        return current->freeLists;
    }

    FreeBlock* freeLists[kLargestPooled / kStep + 1] = {};
    // What is left of the slab stretch new blocks are cut from.
    char* cutNext = nullptr;
    char* cutEnd = nullptr;
    static constinit thread_local BlockPool* current;
};

// Gives a class (and every class derived from it) pooled operator new and delete.
struct PooledAllocation {
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { BlockPool::Release(memory, size); }
};

// An allocator for the engine's small lists (an object's children and components): their buffers come
// from the pool too.
template <class T>
struct PooledAllocator {
    using value_type = T;
    PooledAllocator() = default;
    template <class U>
    PooledAllocator(const PooledAllocator<U>&) {}
    T* allocate(std::size_t count) { return static_cast<T*>(BlockPool::Allocate(count * sizeof(T))); }
    void deallocate(T* memory, std::size_t count) noexcept { BlockPool::Release(memory, count * sizeof(T)); }
    template <class U>
    bool operator==(const PooledAllocator<U>&) const {
        return true;
    }
};

} // namespace qf
