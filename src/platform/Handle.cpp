#include "platform/Handle.h"

namespace qf {

std::vector<HandleTable::Entry>& HandleTable::Entries() {
    static std::vector<Entry> entries(1);
    return entries;
}

std::vector<std::uint32_t>& HandleTable::FreeSlots() {
    static std::vector<std::uint32_t> freeSlots;
    return freeSlots;
}

Handle HandleTable::Acquire(Tracked* target) {
    auto& entries = Entries();
    auto& freeSlots = FreeSlots();
    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries.size());
        entries.emplace_back();
    }
    entries[slot].target = target;
    return {slot, entries[slot].generation};
}

void HandleTable::Release(Handle handle) {
    auto& entries = Entries();
    if (handle.slot == 0 || handle.slot >= entries.size() ||
        entries[handle.slot].generation != handle.generation) {
        return;
    }
    Entry& entry = entries[handle.slot];
    entry.target = nullptr;
    // Skip generation 0 on wrap so a default handle can never match.
    if (++entry.generation == 0) {
        entry.generation = 1;
    }
    FreeSlots().push_back(handle.slot);
}

} // namespace qf
