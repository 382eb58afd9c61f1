/*
 * Sorts the pieces of one group, as they are added, into a row run or a column run by comparing
 * each piece's cell with that of the piece before.
 */
#include "pieces/Combine.h"

#include "pieces/PieceCell.h"
#include "pieces/VegetablesCandyItems.h"

namespace qf {

namespace {

Vec2 PositionOf(const VegetablesCandyItems& item) {
    const PieceCell* cell = item.drum.Get();
    // A piece without a cell gets -1, -1, which lies left of and above every cell of the board.
    return cell != nullptr ? Vec2{static_cast<float>(cell->column), static_cast<float>(cell->row)}
                           : Vec2{-1.0f, -1.0f};
}

} // namespace

VegetablesCandyItems* Combine::PreviousItem() const {
    return items.empty() ? nullptr : items.back().Get();
}

bool Combine::CompareColumns(const VegetablesCandyItems& item) const {
    const VegetablesCandyItems* previous = PreviousItem();
    return previous != nullptr && PositionOf(item).x > PositionOf(*previous).x;
}

bool Combine::CompareRows(const VegetablesCandyItems& item) const {
    const VegetablesCandyItems* previous = PreviousItem();
    return previous != nullptr && PositionOf(item).y > PositionOf(*previous).y;
}

void Combine::AddingItem(VegetablesCandyItems& item) {
    AddingItem(item, PositionOf(item));
}

void Combine::AddingItem(VegetablesCandyItems& item, Vec2 position) {
    addingItem = item;
    if (items.empty() || position.x > previousPosition.x) {
        if (latestItemPositionH.y > -1.0f && latestItemPositionH.y != position.y) {
            hCount = 1;
        } else {
            ++hCount;
        }
        latestItemPositionH = position;
    } else if (position.y > previousPosition.y) {
        if (latestItemPositionV.x > -1.0f && latestItemPositionV.x != position.x) {
            vCount = 1;
        } else {
            ++vCount;
        }
        latestItemPositionV = position;
    }
    // The first piece is counted only into hCount above, so a column gets its 1 here: cells (4,2),
    // (4,3), (4,4) end with hCount 1 and vCount 3, a row of three with 3 and 1.
    if (hCount >= 1 && vCount == 0) {
        vCount = 1;
    }
    items.emplace_back(item);
    previousPosition = position;
}

} // namespace qf
