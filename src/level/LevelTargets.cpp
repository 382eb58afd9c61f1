// The level controller's side of the targets: counting cleared objects, the ingredient exit and the
// exit marker under the bottom row.

#include "level/Level_Director.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"

#include <algorithm>

namespace qf {

void Level_Director::ScanReceivedAim(SceneObject& item) {
    for (TargetObject_GTLC& target : aimObject) {
        if (!target.Done_GTLC()) {
            target.SetOff_GTLC(item, 1);
        }
    }
}

void Level_Director::ScanIngrediants() {
    // Walked in place: every pass of every turn asks, and a list would be built and freed each time.
    ForEachBottomDrum([this](Drums& cell) {
        VegetablesCandyItems* piece = cell.Piece();
        if (piece == nullptr || piece->atAMomentType != VegetablesItem::INGREDIENT) {
            return;
        }
        // Every pass scans again; an ingredient still waiting to be cleared must leave (and count) once.
        Ref<VegetablesCandyItems> ref(piece);
        if (std::find(breakDownInAnyCase.begin(), breakDownInAnyCase.end(), ref) ==
            breakDownInAnyCase.end()) {
            breakDownInAnyCase.push_back(ref);
        }
    });
}

int Level_Director::ObtainIngrCount(std::string_view spritename) const {
    int count = 0;
    for (const Sprite* sprite : GetWorld().FindComponents<Sprite>()) {
        if (sprite->picture == spritename && sprite->Object().ActiveInHierarchy()) {
            ++count;
        }
    }
    return count;
}

void Level_Director::AttachIngredientExit(Drums& cell) {
    if (cell.row != mostRows - 1 || aim != Aim::INGREDIENT) {
        return;
    }
    auto isIngredient = [](VegeTableIngrediants kind) {
        return kind == VegeTableIngrediants::Ingredient1 || kind == VegeTableIngrediants::Ingredient2;
    };
    if (!isIngredient(aimOnIngrediant[0]) && !isIngredient(aimOnIngrediant[1])) {
        return;
    }
    if (SceneObject* marker = GetWorld().Instantiate(ingredientExitTemplate, &cell.Object())) {
        marker->localPosition = {0.0f, -0.8f, 0.0f};
    }
}

} // namespace qf
