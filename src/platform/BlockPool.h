#pragma once
// Memory for the engine's small, short-lived allocations: scene objects, components and routine
// frames come and go by the thousand as boards fill and clear. Freed blocks wait on a free list per
// size (in steps of 16 bytes, up to 1 KiB) for the next allocation of that size; larger ones go to
// the heap. Engine code runs on one thread only, so the lists take no lock.

#include <cstddef>

namespace qf {

class BlockPool {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* memory, std::size_t size) noexcept;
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
