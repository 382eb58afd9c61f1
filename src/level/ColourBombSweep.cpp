// The colour bomb's board-wide effects: turning every piece of one colour into a special piece that
// fires, and the two-bomb sweep that clears the board column by column.

#include "level/Level_Director.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace qf {

namespace {

// Pause between two neighbouring columns, and also between the last column and the match check.
constexpr double kSweepColumnSeconds = 0.3;

} // namespace

// Gives every piece of colour `p` the type `nextType`, then fires it. Stripes and packages are
// recorded in `PerticularCandyBreakDownWithMine` and set off here, while NONE queues the pieces in
// `breakDownInAnyCase`. Other types are changed without being fired.
void Level_Director::StowTypeByColour(int p, VegetablesItem nextType) {
    PerticularCandyBreakDownWithMine.clear();
    Log::Write("StowTypeByColour " + std::to_string(p) + " " + std::to_string(static_cast<int>(nextType)));
    // The pieces are gathered before any is changed, since firing one can remove others; the
    // references let the second loop skip those already gone.
    std::vector<Ref<VegetablesCandyItems>> pieces;
    for (SceneObject* object : GetWorld().FindAllWithTag(VegetablesCandyItems::kGroupTag)) {
        if (auto* piece = object->GetComponent<VegetablesCandyItems>();
            piece != nullptr && piece->COLOR == p) {
            pieces.emplace_back(piece);
        }
    }
    bool striped =
        nextType == VegetablesItem::VERTICAL_STRIPPED || nextType == VegetablesItem::HORIZONTAL_STRIPPED;
    for (const auto& ref : pieces) {
        VegetablesCandyItems* piece = ref.Get();
        if (piece == nullptr) {
            continue;
        }
        if (striped) {
            piece->nextType = Rng().Range(0, 2) == 0 ? VegetablesItem::VERTICAL_STRIPPED
                                                     : VegetablesItem::HORIZONTAL_STRIPPED;
        } else {
            piece->nextType = nextType;
        }
        piece->ChangeType();
        if (striped || nextType == VegetablesItem::PACKAGE) {
            PerticularCandyBreakDownWithMine.push_back(ref);
            if (nextType == VegetablesItem::VERTICAL_STRIPPED) {
                BreakDownVertical(*piece);
            } else if (nextType == VegetablesItem::HORIZONTAL_STRIPPED) {
                BreakDownHorizontal(*piece);
            } else {
                ScanBundleBreakDown();
            }
        } else if (nextType == VegetablesItem::NONE) {
            breakDownInAnyCase.push_back(ref);
        }
    }
}

// Clears the board outwards from `col` with two routines side by side. The first takes `col` and
// everything to its right, the second starts at `col - 1`, so no column is swept twice.
void Level_Director::BreakDownComboBomb(int col) {
    StartRoutine(BreakDownComboBombCor(col), "BreakDownComboBombCor");
    StartRoutine(BreakDownComboBombCorBack(col), "BreakDownComboBombCorBack");
}

void Level_Director::SweepColumn(int col) {
    // Breaking a piece may destroy others in the column, so each one is looked up again just
    // before its turn.
    std::vector<Ref<VegetablesCandyItems>> pieces;
    for (VegetablesCandyItems* piece : obtainColumn(col)) {
        if (piece != nullptr) {
            pieces.emplace_back(piece);
        }
    }
    for (const auto& ref : pieces) {
        if (VegetablesCandyItems* piece = ref.Get()) {
            piece->BreakDownVegetables(true, "", true);
        }
    }
}

Routine Level_Director::BreakDownComboBombCor(int col) {
    for (int c = col; c < mostColumns; ++c) {
        if (c != col) {
            co_await WaitSeconds(kSweepColumnSeconds);
        }
        SweepColumn(c);
    }
    co_await WaitSeconds(kSweepColumnSeconds);
    // Only the routine with the longer way to go starts the match check, so it runs once, after
    // both sides are done. With 9 columns and `col` 3, 5 >= 3 holds and this routine checks; with
    // `col` 5, 3 >= 5 fails and the backward one does. A tie falls to this side, which also sweeps
    // `col` itself.
    if (mostColumns - 1 - col >= col) {
        ObserveCompare();
    }
}

Routine Level_Director::BreakDownComboBombCorBack(int col) {
    for (int c = col - 1; c >= 0; --c) {
        if (c != col - 1) {
            co_await WaitSeconds(kSweepColumnSeconds);
        }
        SweepColumn(c);
    }
    // With `col` 0 there is nothing to the left, so the routine ends without waiting.
    if (col > 0) {
        co_await WaitSeconds(kSweepColumnSeconds);
    }
    // The exact opposite of the forward routine's condition; change both together, or the check
    // runs twice or not at all.
    if (mostColumns - 1 - col < col) {
        ObserveCompare();
    }
}

} // namespace qf
