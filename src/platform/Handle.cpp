#include "platform/Handle.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace qf {

constinit thread_local HandleTable* HandleTable::current = nullptr;
constinit thread_local const HandleTable::View* HandleTable::currentView = &HandleTable::kNoView;

namespace {

// The tags of the tables alive now. A new table takes the next free tag after the last one given,
// so a tag just given back comes round again only after every other.
struct TagRing {
    std::array<bool, 256> inUse{};
    std::uint32_t last = 0;

    std::uint32_t Take() {
        for (std::uint32_t step = 1; step <= 255; ++step) {
            std::uint32_t tag = (last + step - 1) % 255 + 1;
            if (!inUse[tag]) {
                inUse[tag] = true;
                last = tag;
                return tag;
            }
        }
        // More than 255 worlds alive at once: they share tags, and only the generations tell their
        // handles apart.
        last = last % 255 + 1;
        return last;
    }
    void Give(std::uint32_t tag) { inUse[tag] = false; }
};

thread_local TagRing tags;

} // namespace

HandleTable::HandleTable() : HandleTable(tags.Take()) {}

HandleTable::HandleTable(std::uint32_t fixedTag) : tag(fixedTag), tagBits(fixedTag << kTagShift) {}

void HandleTable::Clear() {
    std::uint32_t next = tags.Take();
    tags.Give(tag);
    tag = next;
    tagBits = next << kTagShift;
    // Every slot handed out so far is free again, numbered as AppendSlot would number it and listed
    // lowest on top: a world started again takes them in the order a new table hands slots out,
    // without the out-of-line call for each. The entries past them were never used and stay as made.
    std::uint32_t used = slotCount;
    freeSlots.resize(used - 1);
    for (std::uint32_t slot = 1; slot < used; ++slot) {
        entries[slot] = {nullptr, {slot, tagBits | 1}};
        freeSlots[used - 1 - slot] = slot;
    }
}

HandleTable::~HandleTable() {
    if (tag != 0) {
        tags.Give(tag);
    }
    if (current == this) {
        Install(nullptr);
    }
}

HandleTable& HandleTable::Spare() {
    // Never freed: an object may outlive every world and give its slot back late.
    static thread_local HandleTable* spare = new HandleTable(0);
    return *spare;
}

// Out of line: the table grows only until the most objects alive at once is reached, and a
// reused slot (nearly every acquire) then needs no room for the growth's work. The room doubles,
// so the lookup's mask stays a power of two less one; the entries past the slots handed out keep
// slot 0 in their handle and so match none (those Clear lists as free have no target, so read none).
std::uint32_t HandleTable::AppendSlot() {
    std::uint32_t index = slotCount++;
    if (index == 0) {
        std::abort(); // more objects alive at once than a handle can number
    }
    if (index == entries.size()) {
        entries.resize(entries.size() * 2);
        view = {entries.data(), static_cast<std::uint32_t>(entries.size()) - 1};
    }
    entries[index].current = {index, tagBits | 1};
    return index;
}

} // namespace qf
