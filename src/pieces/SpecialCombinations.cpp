// Special combinations of a swap, and the colour bomb's own effect on the piece it meets.

#include "pieces/SpecialCombinations.h"

#include "pieces/PieceBoard.h"
#include "pieces/PieceCell.h"
#include "pieces/PieceLists.h"
#include "pieces/VegetablesCandyItems.h"

namespace qf {

namespace {

bool IsStriped(VegetablesItem kind) {
    return kind == VegetablesItem::VERTICAL_STRIPPED || kind == VegetablesItem::HORIZONTAL_STRIPPED;
}

} // namespace

// Does nothing unless item1 is a bomb, so callers may try both orders of a pair. The receiver
// matters as well: BreakDownColour runs on it, and the two-bomb sweep starts from its column.
void VegetablesCandyItems::ScanChocoBomb(VegetablesCandyItems& item1, VegetablesCandyItems& item2) {
    PieceBoard* director = PieceBoard::currentBoard.Get();
    if (item1.atAMomentType != VegetablesItem::BOMB || director == nullptr) {
        return;
    }
    // The effects below may free the bomb itself, so it is held by a reference that can be tested
    // afterwards.
    Ref<VegetablesCandyItems> bomb(item1);
    switch (item2.atAMomentType) {
    case VegetablesItem::NONE:
        BreakDownColour(item2.COLOR);
        break;
    case VegetablesItem::VERTICAL_STRIPPED:
    case VegetablesItem::HORIZONTAL_STRIPPED:
        director->StowTypeByColour(item2.COLOR, VegetablesItem::HORIZONTAL_STRIPPED);
        break;
    case VegetablesItem::PACKAGE:
        director->StowTypeByColour(item2.COLOR, VegetablesItem::PACKAGE);
        break;
    case VegetablesItem::BOMB:
        if (const PieceCell* cell = drum.Get()) {
            director->BreakDownComboBomb(cell->column);
        }
        break;
    case VegetablesItem::INGREDIENT:
        // Returns instead of breaking, so a bomb that meets an ingredient is not spent.
        return;
    }
    if (VegetablesCandyItems* spent = bomb.Get()) {
        director->ColourBombDisplay(spent->Object());
        spent->BreakDownVegetables(false, "", false);
    }
}

void VegetablesCandyItems::CheckPackageAndStripped(VegetablesCandyItems& item1, VegetablesCandyItems& item2) {
    PieceBoard* director = PieceBoard::currentBoard.Get();
    const PieceCell* cell = item2.drum.Get();
    if (!IsStriped(item1.atAMomentType) || item2.atAMomentType != VegetablesItem::PACKAGE ||
        director == nullptr || cell == nullptr) {
        return;
    }
    // Repeated edge entries take their turn in the alternation again, so their last turn wins.
    bool horizontal = true;
    for (const auto& ref : RefsOf(director->ObtainCandyAround(*cell))) {
        VegetablesCandyItems* piece = ref.Get();
        if (piece == nullptr || SurvivesBlasts(*piece)) {
            continue;
        }
        // Only pieces that are changed take a turn: if the second of four is skipped, the other
        // three become horizontal, vertical, horizontal.
        piece->atAMomentType =
            horizontal ? VegetablesItem::HORIZONTAL_STRIPPED : VegetablesItem::VERTICAL_STRIPPED;
        horizontal = !horizontal;
    }
    // The package fires last, when the pieces around it already carry their stripes.
    item2.BreakDownPackage();
}

void VegetablesCandyItems::CheckPackageAndPackage(VegetablesCandyItems& item1, VegetablesCandyItems& item2) {
    PieceBoard* director = PieceBoard::currentBoard.Get();
    const PieceCell* cell = item2.drum.Get();
    if (item1.atAMomentType != VegetablesItem::PACKAGE || item2.atAMomentType != VegetablesItem::PACKAGE ||
        director == nullptr || cell == nullptr) {
        return;
    }
    // The whole area is gathered before anything is cleared, so clearing cannot alter the squares
    // still being read. A piece can be listed several times, which is why its reference is tested
    // again at its turn.
    std::vector<Ref<VegetablesCandyItems>> area;
    for (const auto& ref : RefsOf(director->ObtainCandyAround(*cell))) {
        const PieceCell* around = ref ? ref->drum.Get() : nullptr;
        if (around != nullptr) {
            for (const auto& piece : RefsOf(director->ObtainCandyAround(*around))) {
                area.push_back(piece);
            }
        }
    }
    for (const auto& ref : area) {
        VegetablesCandyItems* piece = ref.Get();
        if (piece != nullptr && !SurvivesBlasts(*piece)) {
            piece->BreakDownVegetables(true, "", false);
        }
    }
    // Firing item1 may free item2, so the second package is reached through a reference.
    Ref<VegetablesCandyItems> second(item2);
    item1.BreakDownPackage();
    if (VegetablesCandyItems* other = second.Get()) {
        other->BreakDownPackage();
    }
}

// Each check tests the kinds itself and returns when they do not fit, so the calls can simply run
// in sequence. An earlier effect can change a kind that a later check reads, which makes the order
// part of the behaviour.
void ApplySpecialCombinations(VegetablesCandyItems& item1, VegetablesCandyItems& item2) {
    // Read before the first scan, which may change the kinds; otherwise two bombs could set off a
    // second sweep.
    bool bothBombs =
        item1.atAMomentType == VegetablesItem::BOMB && item2.atAMomentType == VegetablesItem::BOMB;
    if (item1.atAMomentType != VegetablesItem::INGREDIENT &&
        item2.atAMomentType != VegetablesItem::INGREDIENT) {
        item1.ScanChocoBomb(item1, item2);
        if (!bothBombs) {
            item1.ScanChocoBomb(item2, item1);
        }
    }
    if (item1.atAMomentType != VegetablesItem::INGREDIENT && IsStriped(item1.atAMomentType) &&
        IsStriped(item2.atAMomentType)) {
        // item2 becomes plain first, so the row and column cleared by item1 do not set off its
        // stripe too. The debug kind is set with it, or OnFrame would see a pending edit and turn
        // the piece back.
        item2.atAMomentType = VegetablesItem::NONE;
        item2.nextType = VegetablesItem::NONE;
        item2.DebugType(VegetablesItem::NONE);
        item1.BreakDownHoriZontal();
        item1.BreakDownVertical();
    }
    item1.CheckPackageAndStripped(item1, item2);
    item1.CheckPackageAndStripped(item2, item1);
    item1.CheckPackageAndPackage(item1, item2);
    item1.CheckPackageAndPackage(item2, item1);
}

void InstallSpecialCombinations(PieceBoard& director) {
    director.hooks.applySpecialCombinations = [](VegetablesCandyItems& item, VegetablesCandyItems& other) {
        ApplySpecialCombinations(item, other);
    };
    // The bomb is both receiver and item1, so the effect starts from the bomb's own cell.
    director.hooks.scanChocoBomb = [](VegetablesCandyItems& bomb, VegetablesCandyItems& piece) {
        bomb.ScanChocoBomb(bomb, piece);
    };
}

} // namespace qf
