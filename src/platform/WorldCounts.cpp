#include "platform/WorldCounts.h"

#include <atomic>

namespace qf {

constinit thread_local WorldCounts* WorldCounts::current = nullptr;

WorldCounts::~WorldCounts() {
    if (current == this) {
        Install(nullptr);
    }
}

std::size_t WorldCounts::NextIndex() {
    static std::atomic<std::size_t> next{0};
    std::size_t index = next++;
    if (index >= kMostKinds) {
        std::abort(); // a kind more than the counts have room for
    }
    return index;
}

WorldCounts& WorldCounts::Spare() {
    // Never freed: a counted thing may outlive every world.
    static thread_local WorldCounts* spare = new WorldCounts;
    return *spare;
}

} // namespace qf
