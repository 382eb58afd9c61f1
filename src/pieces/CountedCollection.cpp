#include "pieces/CountedCollection.h"

#include "pieces/VegetablesCandyItems.h"

namespace qf {

void CountedCollection::Add(const VegetablesCandyItems& piece) {
    entries.push_back(piece.GetHandle());
}

bool CountedCollection::Contains(const VegetablesCandyItems& piece) const {
    Handle wanted = piece.GetHandle();
    for (const Handle& entry : entries) {
        if (entry == wanted) {
            return true;
        }
    }
    return false;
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
