#pragma once
// The effect object of a tapped Bomb or Random_Color booster. Its animation calls `DisplayReaction`
// and, at its end, `OnEnded` with the booster kind; the effect then acts on `drums` and removes itself.

#include "level/Drums.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "rules/RaiseBoostType.h"

namespace qf {

class RaiseBoostEbilityAnimation : public Behaviour {
public:
    static constexpr const char* kCircleTemplate = "Candy_Prefabs/Quillfen_Effects/CandyEffect_CircleExpl";

    // The cell of the tapped piece.
    Ref<Drums> drums;

    void DisplayReaction();
    void OnEnded(RaiseBoostType raiseBoostType);
    // The animation event's form: the kind as its number.
    void OnEndedKind(int raiseBoostType) { OnEnded(static_cast<RaiseBoostType>(raiseBoostType)); }
};

void RegisterBoosterBehaviours();

} // namespace qf
