#include "platform/Handle.h"

namespace qf {

Handle HandleTable::Acquire(Tracked* target) {
    std::uint32_t slot = firstFree;
    if (slot != 0) {
        firstFree = entries[slot].nextFree;
    } else {
        slot = static_cast<std::uint32_t>(entries.size());
        entries.emplace_back();
        slotCount = static_cast<std::uint32_t>(entries.size());
    }
    entries[slot].target = target;
    return {slot, entries[slot].generation};
}

void HandleTable::Release(Handle handle) {
    if (handle.slot == 0 || handle.slot >= entries.size() ||
        entries[handle.slot].generation != handle.generation) {
        return;
    }
    HandleEntry& entry = entries[handle.slot];
    entry.target = nullptr;
    // Skip generation 0 on wrap so a default handle can never match.
    if (++entry.generation == 0) {
        entry.generation = 1;
    }
    entry.nextFree = firstFree;
    firstFree = handle.slot;
}

} // namespace qf
