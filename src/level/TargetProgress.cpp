// Counting a level target's progress during play. Kept apart from the target list's reading, which
// the level tools and the fuzzer use without the rest of the game.

#include "level/Drums.h"
#include "level/Level_Director.h"
#include "pieces/VegetablesCandyItems.h"
#include "platform/SceneObject.h"
#include "rules/TargetObject_GTLC.h"

namespace qf {

bool TargetObject_GTLC::SetOff_GTLC(const SceneObject& item, int c) {
    const auto* piece = item.GetComponent<VegetablesCandyItems>();
    switch (type_GTLC) {
    case Aim::SCORE:
        countCollected_GTLC = Level_Director::resultScore;
        return false;
    case Aim::RECEIVEVEGETABLES:
        if (piece == nullptr || piece->COLOR != color_GTLC) {
            return false;
        }
        break;
    case Aim::INGREDIENT:
        if (piece == nullptr || icon_GTLC.empty() || piece->ShownPicture() != icon_GTLC) {
            return false;
        }
        break;
    case Aim::CHUNKS:
        // A layer lives under its cell's object; pieces live under the board node.
        if (piece != nullptr || item.Parent() == nullptr || item.Parent()->GetComponent<Drums>() == nullptr) {
            return false;
        }
        break;
    }
    countCollected_GTLC += c;
    return true;
}

} // namespace qf
