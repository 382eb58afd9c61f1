// The board side of special pieces: firing a row, a column or a set of packages, the 3x3 square
// around a cell, the stripe effect and the pool of explosion effects.

#include "level/Level_Director.h"
#include "media/AuralSound.h"
#include "media/ComfortOptions.h"
#include "pieces/PieceLists.h"
#include "platform/Animator.h"
#include "platform/World.h"

namespace qf {

namespace {

// Clears the listed pieces that blasts clear. Refs, because each clearing may fire further pieces.
void ClearAll(const std::vector<Ref<VegetablesCandyItems>>& pieces) {
    for (const auto& ref : pieces) {
        VegetablesCandyItems* piece = ref.Get();
        // A handle whose piece has gone since the list was made gives null, and a piece that
        // SurvivesBlasts is passed over.
        if (piece != nullptr && !SurvivesBlasts(*piece)) {
            piece->BreakDownVegetables(true, "", false);
        }
    }
}

} // namespace

// Asked anew at each call and not kept here; the stripe, colour bomb and shake code all choose by
// this answer.
bool Level_Director::ReducedMotion() const {
    return ComfortOptions::ReducedMotion(Prefs());
}

// The sound and the beam come before the cell check, so a piece that names no cell still shows its
// blast but clears nothing. Pieces of the row go first, then its blocked cells through the hook,
// when one is installed.
void Level_Director::BreakDownHorizontal(VegetablesCandyItems& item) {
    AuralSound::PlayOn(&AuralSound::strippedBlast);
    StrippdDisplay(item.Object(), true);
    const Drums* cell = Drums::Of(item.drum);
    if (cell == nullptr) {
        return;
    }
    int row = cell->row;
    ClearAll(RefsOf(ObtainRow(row)));
    if (hooks.breakDownChunk) {
        for (Drums* blocked : ObtainRowDrumChunks(row)) {
            hooks.breakDownChunk(*blocked);
        }
    }
}

void Level_Director::BreakDownVertical(VegetablesCandyItems& item) {
    AuralSound::PlayOn(&AuralSound::strippedBlast);
    StrippdDisplay(item.Object(), false);
    const Drums* cell = Drums::Of(item.drum);
    if (cell == nullptr) {
        return;
    }
    // Copied out before anything is cleared, so the steps below no longer read the cell.
    int col = cell->column;
    ClearAll(RefsOf(obtainColumn(col)));
    if (hooks.breakDownChunk) {
        for (Drums* blocked : ObtainColumnDrumesChunks(col)) {
            hooks.breakDownChunk(*blocked);
        }
    }
}

// Gives nine entries, row by row, with nullptr where there is no cell or no piece. For a cell at
// column 4, row 2 it reads rows 1 to 3 and columns 3 to 5, and index 4 is the cell's own piece.
std::vector<VegetablesCandyItems*> Level_Director::ObtainCandyAround(const Drums& drum) const {
    std::vector<VegetablesCandyItems*> square;
    for (int row = drum.row - 1; row <= drum.row + 1; ++row) {
        for (int col = drum.column - 1; col <= drum.column + 1; ++col) {
            Drums* cell = ObtainDrum(col, row, true);
            square.push_back(cell != nullptr ? cell->Piece() : nullptr);
        }
    }
    return square;
}

void Level_Director::ScanBundleBreakDown() {
    // A copy, so the loops below are unaffected if clearing changes the member list.
    std::vector<Ref<VegetablesCandyItems>> packages = PerticularCandyBreakDownWithMine;
    std::vector<Ref<VegetablesCandyItems>> collected;
    for (const auto& ref : packages) {
        const VegetablesCandyItems* package = ref.Get();
        const Drums* cell = package != nullptr ? Drums::Of(package->drum) : nullptr;
        if (cell != nullptr) {
            for (const auto& piece : RefsOf(ObtainCandyAround(*cell))) {
                collected.push_back(piece);
            }
        }
    }
    // Runs only once every square has been gathered, so one package's blast cannot change what
    // another's square contains.
    ClearAll(collected);
    for (const auto& ref : packages) {
        // Looked up again because the clearing above may have removed the package.
        if (VegetablesCandyItems* package = ref.Get()) {
            package->BreakDownPackage();
        }
    }
}

void Level_Director::StrippdDisplay(SceneObject& obj, bool horrizontal) {
    if (!presentationRoutines || strippedReaction.empty()) {
        return;
    }
    World& world = GetWorld();
    // On the board node, so the board's mask keeps the beam inside the board.
    const std::string& look = ReducedMotion() ? softSweepReaction : strippedReaction;
    if (SceneObject* effect = world.Instantiate(look, playArea.Get())) {
        effect->SetWorldPosition(obj.WorldPosition());
        // The effect lies along a row unturned; a quarter turn lays it along a column.
        effect->localRotation = horrizontal ? 0.0f : 90.0f;
        world.Destroy(effect, 1.0f);
    }
}

void Level_Director::ColourBombDisplay(SceneObject& bomb) {
    if (!presentationRoutines) {
        return;
    }
    // Asked for before the effect is chosen, so a bomb without an effect picture still shakes the
    // view.
    ShakeScreen(kColourBombShake);
    const std::string& look = ReducedMotion() ? softSweepReaction : colourBombReaction;
    if (look.empty()) {
        return;
    }
    World& world = GetWorld();
    if (SceneObject* effect = world.Instantiate(look, playArea.Get())) {
        effect->SetWorldPosition(bomb.WorldPosition());
        world.Destroy(effect, 1.0f);
    }
}

void Level_Director::CreateExplosionPool() {
    candyExplosionPool.clear();
    for (int i = 0; i < kExplosionPoolSize; ++i) {
        SceneObject* effect = GetWorld().Instantiate(kExplosionTemplate, &Object());
        if (effect == nullptr) {
            // The pool may end up shorter than kExplosionPoolSize, even empty.
            break;
        }
        effect->SetActive(false);
        candyExplosionPool.emplace_back(effect);
    }
}

// Being inactive is the only mark of a free effect. The caller need not give it back, as HideLate
// does so after a second, but must expect nullptr when all are in use.
SceneObject* Level_Director::obtainExplFromPool() {
    for (const auto& ref : candyExplosionPool) {
        SceneObject* effect = ref.Get();
        if (effect != nullptr && !effect->ActiveSelf()) {
            effect->SetActive(true);
            StartRoutine(HideLate(ref));
            return effect;
        }
    }
    return nullptr;
}

// The handle is taken by value, so it stays valid across the wait even if the pool is rebuilt.
Routine Level_Director::HideLate(Ref<SceneObject> effect) {
    co_await WaitSeconds(1.0);
    if (SceneObject* shown = effect.Get()) {
        if (auto* animator = shown->GetComponent<Animator>()) {
            animator->SetTrigger("Candy_Animation_stop");
            animator->SetInteger("color", 10);
        }
        // Frees the effect for obtainExplFromPool, so it comes after the animator has been reset.
        shown->SetActive(false);
    }
}

} // namespace qf
