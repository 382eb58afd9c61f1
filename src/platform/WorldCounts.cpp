#include "platform/WorldCounts.h"

namespace qf {

constinit thread_local WorldCounts* WorldCounts::current = nullptr;

WorldCounts::~WorldCounts() {
    if (current == this) {
        Install(nullptr);
    }
}

std::size_t WorldCounts::NextIndex() {
    static std::size_t next = 0;
    if (next == kMostKinds) {
        std::abort(); // a kind more than the counts have room for
    }
    return next++;
}

WorldCounts& WorldCounts::Spare() {
    // Never freed: a counted thing may outlive every world.
    static thread_local WorldCounts* spare = new WorldCounts;
    return *spare;
}

} // namespace qf
