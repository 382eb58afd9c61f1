#include "platform/BlockPool.h"

#include <mutex>
#include <new>
#include <tuple>
#include <utility>
#include <vector>

namespace qf {

namespace {

// Under AddressSanitizer each block is an allocation of the sanitizer's own, with its bounds and
// its leaks checked as any other.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kBlocksOfTheirOwn = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kBlocksOfTheirOwn = true;
#else
constexpr bool kBlocksOfTheirOwn = false;
#endif
#else
constexpr bool kBlocksOfTheirOwn = false;
#endif

constexpr std::size_t kSlabBytes = 64 * 1024;

// What ended pools left for the pools made after them, shared by every thread: their waiting
// blocks by bucket (linked as on a pool's lists) and the unused ends of their slab stretches.
struct Reserve {
    std::mutex lock;
    std::vector<void*> lists;
    std::vector<std::pair<char*, char*>> stretches;
    std::vector<void*> slabs; // every slab made, kept so the memory is never lost track of
};

Reserve& TheReserve() {
    // Never freed: a pool may end while the program's statics are being destroyed.
    static Reserve* reserve = new Reserve;
    return *reserve;
}

} // namespace

constinit thread_local BlockPool* BlockPool::current = nullptr;

BlockPool::~BlockPool() {
    if (current == this) {
        Install(nullptr);
    }
    constexpr std::size_t kBuckets = sizeof(freeLists) / sizeof(freeLists[0]);
    if constexpr (kBlocksOfTheirOwn) {
        for (std::size_t bucket = 1; bucket < kBuckets; ++bucket) {
            FreeBlock* block = freeLists[bucket];
            while (block != nullptr) {
                FreeBlock* next = block->next;
                ASAN_UNPOISON_MEMORY_REGION(block + 1, bucket * kStep - sizeof(FreeBlock));
                ::operator delete(block);
                block = next;
            }
            freeLists[bucket] = nullptr;
        }
        return;
    }
    Reserve& reserve = TheReserve();
    std::lock_guard guard(reserve.lock);
    reserve.lists.resize(kBuckets, nullptr);
    for (std::size_t bucket = 1; bucket < kBuckets; ++bucket) {
        FreeBlock* head = freeLists[bucket];
        if (head == nullptr) {
            continue;
        }
        FreeBlock* tail = head;
        while (tail->next != nullptr) {
            tail = tail->next;
        }
        tail->next = static_cast<FreeBlock*>(reserve.lists[bucket]);
        reserve.lists[bucket] = head;
        freeLists[bucket] = nullptr;
    }
    // A stretch that still holds a block of every size is worth keeping.
    if (static_cast<std::size_t>(cutEnd - cutNext) >= kLargestPooled) {
        reserve.stretches.emplace_back(cutNext, cutEnd);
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
    if constexpr (kBlocksOfTheirOwn) {
        return ::operator new(Bucket(size) * kStep);
    }
    Lists(); // puts the spare pool in use when none is
    return current->CutBlock(Bucket(size));
}

void* BlockPool::CutBlock(std::size_t bucket) {
    const std::size_t bytes = bucket * kStep;
    if (static_cast<std::size_t>(cutEnd - cutNext) < bytes) {
        Reserve& reserve = TheReserve();
        std::lock_guard guard(reserve.lock);
        if (bucket < reserve.lists.size() && reserve.lists[bucket] != nullptr) {
            // The whole list: this pool's own is empty, or it would not have asked.
            auto* block = static_cast<FreeBlock*>(reserve.lists[bucket]);
            reserve.lists[bucket] = nullptr;
            freeLists[bucket] = block->next;
            return block;
        }
        // What is left of this stretch is shorter than the block: a new stretch replaces it.
        if (!reserve.stretches.empty()) {
            std::tie(cutNext, cutEnd) = reserve.stretches.back();
            reserve.stretches.pop_back();
        } else {
            // Aligned to the step, so that every block cut from it is, whatever the heap's own
            // alignment (eight bytes in a WebAssembly build).
            cutNext = static_cast<char*>(::operator new (kSlabBytes, std::align_val_t{kStep}));
            cutEnd = cutNext + kSlabBytes;
            reserve.slabs.push_back(cutNext);
        }
    }
    void* block = cutNext;
    cutNext += bytes;
    return block;
}

void BlockPool::ReleaseToHeap(void* memory) noexcept {
    ::operator delete(memory);
}

} // namespace qf
