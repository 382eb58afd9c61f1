#include "pieces/CountedCollection.h"

#include "pieces/VegetablesCandyItems.h"

namespace qf {

void CountedCollection::Mark(Handle handle) {
    if (handle.slot >= generationAtSlot.size()) {
        generationAtSlot.resize(handle.slot + 64, 0);
    }
    generationAtSlot[handle.slot] = handle.generation;
}

void CountedCollection::Add(const VegetablesCandyItems& piece) {
    Handle handle = piece.GetHandle();
    entries.push_back(handle);
    Mark(handle);
}

void CountedCollection::AddAll(const CountedCollection& other) {
    entries.insert(entries.end(), other.entries.begin(), other.entries.end());
    for (const Handle& handle : other.entries) {
        Mark(handle);
    }
}

bool CountedCollection::Contains(const VegetablesCandyItems& piece) const {
    Handle wanted = piece.GetHandle();
    return wanted.slot < generationAtSlot.size() && wanted.generation != 0 &&
           generationAtSlot[wanted.slot] == wanted.generation;
}

void CountedCollection::Clear() {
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
