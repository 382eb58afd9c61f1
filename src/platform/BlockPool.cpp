/*
 * Gets and frees heap blocks for the pool; a 20-byte request falls in bucket 2, taking 32 bytes.
 */
#include "platform/BlockPool.h"

#include <new>

namespace qf {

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
