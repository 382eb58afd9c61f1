/*
 * Finds a cell's neighbours, creates the piece standing in it and lets that piece fall one step.
 * The lookups go through the board's ObtainDrum, where rows count downwards, so the cell above has
 * row - 1. FallTarget follows the bottom lookup, and DropOut asks FallTarget before handing the
 * move to the piece. A cell with no board finds no neighbours and therefore has no fall target.
 */
#include "level/Drums.h"

#include "level/Level_Director.h"
#include "pieces/VegetablesCandyItems.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace qf {

Drums* Drums::GetNearestLeftDrum(bool safe) const {
    const Level_Director* board = director.Get();
    return board != nullptr ? board->ObtainDrum(column - 1, row, safe) : nullptr;
}

Drums* Drums::GetNearestRightDrum(bool safe) const {
    const Level_Director* board = director.Get();
    return board != nullptr ? board->ObtainDrum(column + 1, row, safe) : nullptr;
}

Drums* Drums::GetNearestTopDrum(bool safe) const {
    const Level_Director* board = director.Get();
    return board != nullptr ? board->ObtainDrum(column, row - 1, safe) : nullptr;
}

Drums* Drums::GetNearestBottomDrum(bool safe) const {
    const Level_Director* board = director.Get();
    return board != nullptr ? board->ObtainDrum(column, row + 1, safe) : nullptr;
}

DrumNeighbours Drums::GetAllNearests() const {
    DrumNeighbours nearests;
    // Passing false matters here: with true, an edge cell would be listed as its own neighbour. A
    // corner cell gets at most two entries.
    nearests.Add(GetNearestBottomDrum(false));
    nearests.Add(GetNearestTopDrum(false));
    nearests.Add(GetNearestLeftDrum(false));
    nearests.Add(GetNearestRightDrum(false));
    return nearests;
}

bool Drums::IsHaveStiffAbove() const {
    if (!director) {
        return false;
    }
    // The walk starts at this cell and goes up to row 0, so from row 3 it looks at rows 3, 2, 1
    // and 0. A missing cell is stepped over and does not end the search.
    for (int r = row; r >= 0; --r) {
        const Drums* cell = director->ObtainDrum(column, r, false);
        if (cell == nullptr) {
            continue;
        }
        DrumTypeOrder kind = cell->typeOrder;
        if (kind == DrumTypeOrder::STIFFCHUNK || kind == DrumTypeOrder::UNBREAKABLECHUNK ||
            kind == DrumTypeOrder::PROSPEROUSCHUNK) {
            return true;
        }
    }
    return false;
}

VegetablesCandyItems* Drums::GetCandyVegItem(bool dropDown) {
    Level_Director* board = director.Get();
    if (IsNone() || board == nullptr || !board->playArea) {
        return nullptr;
    }
    World& world = GetWorld();
    SceneObject* object = world.Instantiate(board->candyDuplicate, board->playArea.Get());
    if (object == nullptr) {
        return nullptr;
    }
    auto* piece = object->GetComponent<VegetablesCandyItems>();
    if (piece == nullptr) {
        // Without the piece component the new object is of no use, so it is destroyed rather than
        // left under the play area.
        world.Destroy(object);
        return nullptr;
    }
    object->localScale = {0.6f, 0.6f, 1.0f};
    // Piece and cell must point at each other, so both links are set together.
    piece->drum = this;
    candyVegItem = piece;
    Vec3 place = Object().localPosition + Vec3{0.0f, 0.0f, -0.2f};
    if (dropDown) {
        place.y += 3.0f;
        piece->justCreatedVegetables = true;
    }
    object->localPosition = place;
    return piece;
}

Drums* Drums::FallTarget() const {
    Drums* target = GetNearestBottomDrum(false);
    if (target == nullptr) {
        return nullptr;
    }
    // Holes are passed over: from row 3, with holes in rows 4 and 5, the target becomes row 6. If
    // the holes run to the bottom edge, `target` stays the first hole and the final check turns it
    // away.
    if (target->IsNone()) {
        for (Drums* further = target->GetNearestBottomDrum(false); further != nullptr;
             further = further->GetNearestBottomDrum(false)) {
            if (!further->IsNone()) {
                target = further;
                break;
            }
        }
    }
    return target->CanGoInto() ? target : nullptr;
}

bool Drums::DropOut() {
    VegetablesCandyItems* piece = Piece();
    if (piece == nullptr) {
        return false;
    }
    Drums* target = FallTarget();
    // FallTarget judges kinds only, so an occupied target is caught here. In a stack, the lower
    // piece therefore has to move first.
    if (target == nullptr || target->Piece() != nullptr) {
        return false;
    }
    piece->ScanRequireToDrop(*target);
    return true;
}

} // namespace qf
