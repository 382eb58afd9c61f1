#include "platform/Handle.h"

namespace qf {

// Out of line: the table grows only until the most objects alive at once is reached, and a
// reused slot (nearly every acquire) then needs no room for the growth's work. The room doubles,
// so the lookup's mask stays a power of two less one; the entries past the slots handed out keep
// slot 0 in their handle and so match none.
std::uint32_t HandleTable::AppendSlot() {
    std::uint32_t slot = slotCount++;
    if (slot == entries.size()) {
        entries.resize(entries.size() * 2);
        slotMask = static_cast<std::uint32_t>(entries.size()) - 1;
    }
    entries[slot].current = {slot, 1};
    return slot;
}

} // namespace qf
