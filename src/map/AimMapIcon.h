#pragma once
// The picture of a level's target on its map button: a picture per target kind, or the clock for a
// level played against the time. Sits on a picture inside the level button (whose name carries the
// level number) and chooses the picture 0.1 second after each enabling. Owned by its object.

#include "platform/Behaviour.h"
#include "rules/Aim.h"
#include "rules/MoveAndTimeLimit.h"

#include <string>
#include <vector>

namespace qf {

class AimMapIcon final : public Behaviour {
public:
    int number = 0;
    Aim aim = Aim::SCORE;
    MoveAndTimeLimit moveLimitType = MoveAndTimeLimit::MOVES;
    // Pictures for the target kinds SCORE, RECEIVEVEGETABLES, INGREDIENT and CHUNKS, then the clock.
    std::vector<std::string> targetSprite_GMTIC;

    // Reads the target kind and the limit kind of level `n`'s text; a missing text changes nothing.
    void LoadLevel(int n);
    // The target kind the picture stands for: the only target of the level's list, or its first
    // target that is not a score; `aim` when the level has no list.
    Aim ChosenAim(int n) const;
    Routine ShowAim();

    void OnEnabled() override;
    void ApplySettings(const Settings& settings) override;
};

} // namespace qf
