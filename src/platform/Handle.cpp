#include "platform/Handle.h"

namespace qf {

Handle HandleTable::Acquire(Tracked* target) {
    std::uint32_t slot = firstFree;
    if (slot == 0) {
        slot = AppendSlot();
    } else {
        firstFree = entries[slot].nextFree;
    }
    HandleEntry& entry = entries[slot];
    entry.target = target;
    return {slot, entry.generation};
}

// Out of line: the table grows only until the most objects alive at once is reached, and a
// reused slot (nearly every acquire) then needs no room for the growth's work.
std::uint32_t HandleTable::AppendSlot() {
    auto slot = static_cast<std::uint32_t>(entries.size());
    entries.emplace_back();
    slotCount = static_cast<std::uint32_t>(entries.size());
    return slot;
}

void HandleTable::Release(Handle handle) {
    if (handle.slot == 0 || handle.slot >= slotCount ||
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
