/*
 * Keeps an ordered list of handles and a generation table indexed by slot in step, so a membership
 * test is one table read, while Items walks the list and leaves out handles that no longer
 * resolve.
 */
#include "pieces/CountedCollection.h"

#include "pieces/VegetablesCandyItems.h"

namespace qf {

void CountedCollection::Grow(std::uint32_t slot) {
    // New slots start at 0, which means no entry; the 64 extra save a resize for each slightly
    // higher slot.
    generationAtSlot.resize(slot + 64, 0);
}

void CountedCollection::AddAll(const CountedCollection& other) {
    entries.insert(entries.end(), other.entries.begin(), other.entries.end());
    for (const Handle& handle : other.entries) {
        Mark(handle);
    }
}

bool CountedCollection::Contains(const VegetablesCandyItems& piece) const {
    Handle wanted = piece.GetHandle();
    // An empty slot also holds 0, so a wanted generation of 0 must be refused before the
    // comparison.
    return wanted.slot < generationAtSlot.size() && wanted.generation != 0 &&
           generationAtSlot[wanted.slot] == wanted.generation;
}

void CountedCollection::Clear() {
    // Only slots named by the entries can be non-zero, so the list must still be intact here.
    for (const Handle& handle : entries) {
        generationAtSlot[handle.slot] = 0;
    }
    entries.clear();
}

std::vector<VegetablesCandyItems*> CountedCollection::Items() const {
    std::vector<VegetablesCandyItems*> items;
    items.reserve(entries.size());
    for (const Handle& entry : entries) {
        if (auto* piece = static_cast<VegetablesCandyItems*>(HandleTable::Lookup(entry))) {
            items.push_back(piece);
        }
    }
    return items;
}

} // namespace qf
