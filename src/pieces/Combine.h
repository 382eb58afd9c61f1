#pragma once
// One group of matched pieces built by the combine grouping: its pieces in order of addition, the
// lengths of the horizontal and vertical runs counted so far, and the special kind it leaves.
// A plain value owned by the CombineManager that built it.

#include "pieces/VegetablesItem.h"
#include "platform/Handle.h"
#include "platform/Math.h"

#include <vector>

namespace qf {

class VegetablesCandyItems;

class Combine {
public:
    std::vector<Ref<VegetablesCandyItems>> items;
    int vCount = 0;
    int hCount = 0;
    Vec2 latestItemPositionH{-1.0f, -1.0f};
    Vec2 latestItemPositionV{-1.0f, -1.0f};
    VegetablesItem nextType = VegetablesItem::NONE;

    VegetablesCandyItems* AddingItem() const { return addingItem.Get(); }
    // Counts the piece into the horizontal or vertical run, then appends it.
    void AddingItem(VegetablesCandyItems& item);
    // The same for a piece whose cell (column, row) the caller already knows.
    void AddingItem(VegetablesCandyItems& item, Vec2 position);
    // Empties the group for reuse, keeping the capacity of its item list.
    void Reset() {
        items.clear();
        vCount = 0;
        hCount = 0;
        latestItemPositionH = {-1.0f, -1.0f};
        latestItemPositionV = {-1.0f, -1.0f};
        nextType = VegetablesItem::NONE;
        addingItem.Reset();
        previousPosition = {-1.0f, -1.0f};
    }

    // Whether `item` lies below / right of the last piece added.
    bool CompareRows(const VegetablesCandyItems& item) const;
    bool CompareColumns(const VegetablesCandyItems& item) const;
    VegetablesCandyItems* PreviousItem() const;

private:
    Ref<VegetablesCandyItems> addingItem;
    // The cell of the last piece added: the cells do not move while a grouping runs.
    Vec2 previousPosition{-1.0f, -1.0f};
};

} // namespace qf
