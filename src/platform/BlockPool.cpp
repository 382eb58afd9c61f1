#include "platform/BlockPool.h"

#include <new>
#include <sanitizer/asan_interface.h>

namespace qf {

namespace {

constexpr std::size_t kStep = 16;
constexpr std::size_t kLargestPooled = 1024;

struct FreeBlock {
    FreeBlock* next;
};

FreeBlock* freeLists[kLargestPooled / kStep + 1] = {};

std::size_t Bucket(std::size_t size) {
    return (size + kStep - 1) / kStep;
}

} // namespace

void* BlockPool::Allocate(std::size_t size) {
    if (size == 0 || size > kLargestPooled) {
        return ::operator new(size);
    }
    std::size_t bucket = Bucket(size);
    if (FreeBlock* block = freeLists[bucket]) {
        ASAN_UNPOISON_MEMORY_REGION(block + 1, bucket * kStep - sizeof(FreeBlock));
        freeLists[bucket] = block->next;
        return block;
    }
    // Rounded up, so any block of the bucket serves any size of it.
    return ::operator new(bucket* kStep);
}

void BlockPool::Release(void* memory, std::size_t size) noexcept {
    if (memory == nullptr) {
        return;
    }
    if (size == 0 || size > kLargestPooled) {
        ::operator delete(memory);
        return;
    }
    std::size_t bucket = Bucket(size);
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = freeLists[bucket];
    freeLists[bucket] = block;
    // Under AddressSanitizer a waiting block reads as freed, so a use after free is still caught.
    // The link stays readable, so the leak checker still sees the blocks behind it.
    ASAN_POISON_MEMORY_REGION(block + 1, bucket * kStep - sizeof(FreeBlock));
}

} // namespace qf
