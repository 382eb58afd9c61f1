#pragma once
// A counted collection of pieces: each entry is keyed by its insertion number (the size minus one
// when it was added) and the collection is searched by piece. It keeps handles, so it may outlive
// the pieces it names; a destroyed piece is simply never found again. Owned by whoever declares it.

#include "platform/Handle.h"

#include <cstddef>
#include <vector>

namespace qf {

class VegetablesCandyItems;

class CountedCollection {
public:
    void Add(const VegetablesCandyItems& piece);
    // Appends every entry of `other`, in its order.
    void AddAll(const CountedCollection& other) {
        entries.insert(entries.end(), other.entries.begin(), other.entries.end());
    }
    bool Contains(const VegetablesCandyItems& piece) const;
    std::size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    void Clear() { entries.clear(); }
    // The live pieces in insertion order; valid until the end of the current frame step.
    std::vector<VegetablesCandyItems*> Items() const;

private:
    std::vector<Handle> entries;
};

} // namespace qf
