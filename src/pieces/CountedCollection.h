#pragma once
// A counted collection of pieces: each entry is keyed by its insertion number (the size minus one
// when it was added) and the collection is searched by piece. It keeps handles, so it may outlive
// the pieces it names; a destroyed piece is simply never found again. Owned by whoever declares it.

#include "pieces/VegetablesCandyItems.h"
#include "platform/Handle.h"

#include <cstddef>
#include <vector>

namespace qf {

class CountedCollection {
public:
    // Inline: the board scan adds every piece it counts, several hundred a scan.
    void Add(const VegetablesCandyItems& piece) { Add(piece.GetHandle()); }
    // Appends every entry of `other`, in its order.
    void AddAll(const CountedCollection& other);
    bool Contains(const VegetablesCandyItems& piece) const;
    std::size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    void Clear();
    // The live pieces in insertion order; valid until the end of the current frame step.
    std::vector<VegetablesCandyItems*> Items() const;

private:
    void Add(Handle handle) {
        entries.push_back(handle);
        Mark(handle);
    }
    void Mark(Handle handle) {
        if (handle.slot >= generationAtSlot.size()) {
            Grow(handle.slot);
        }
        generationAtSlot[handle.slot] = handle.generation;
    }
    void Grow(std::uint32_t slot);

    std::vector<Handle> entries;
    // Membership by handle slot: the generation of the entry in that slot, 0 for none. Board scans
    // ask "counted yet?" for every cell, so this answers without walking the entries.
    std::vector<std::uint32_t> generationAtSlot;
};

} // namespace qf
