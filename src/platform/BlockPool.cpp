#include "platform/BlockPool.h"

#include <new>

namespace qf {

constinit thread_local BlockPool* BlockPool::current = nullptr;

BlockPool::~BlockPool() {
    if (current == this) {
        Install(nullptr);
    }
    for (std::size_t bucket = 1; bucket < sizeof(freeLists) / sizeof(freeLists[0]); ++bucket) {
        FreeBlock* block = freeLists[bucket];
        while (block != nullptr) {
            FreeBlock* next = block->next;
            ASAN_UNPOISON_MEMORY_REGION(block + 1, bucket * kStep - sizeof(FreeBlock));
            ::operator delete(block);
            block = next;
        }
        freeLists[bucket] = nullptr;
    }
}

BlockPool& BlockPool::Spare() {
    // Never freed: memory may come back after every world and the thread's statics are gone.
    static thread_local BlockPool* spare = new BlockPool;
    return *spare;
}

void* BlockPool::AllocateFresh(std::size_t size) {
    if (size == 0 || size > kLargestPooled) {
        return ::operator new(size);
    }
    return ::operator new(Bucket(size) * kStep);
}

void BlockPool::ReleaseToHeap(void* memory) noexcept {
    ::operator delete(memory);
}

} // namespace qf
