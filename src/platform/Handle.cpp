#include "platform/Handle.h"

namespace qf {

// Out of line: the table grows only until the most objects alive at once is reached, and a
// reused slot (nearly every acquire) then needs no room for the growth's work.
std::uint32_t HandleTable::AppendSlot() {
    auto slot = static_cast<std::uint32_t>(entries.size());
    entries.emplace_back();
    slotCount = static_cast<std::uint32_t>(entries.size());
    return slot;
}

} // namespace qf
