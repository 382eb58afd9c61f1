#pragma once
// The two staged routines of the level-complete card: the stars appearing one by one and the score
// counting up. They run on the world's scheduler, not on the card, so they go on to their end even
// when the card is closed before they finish; they hold handles only and stop at a destroyed one.

#include "platform/Handle.h"
#include "platform/Routine.h"

namespace qf {

class SceneObject;
class TextLabel;
class World;

struct FinishCardReveal {
    static constexpr double kStarSeconds = 0.5;
    static constexpr int kScoreStep = 500;

    // Shows "Image/CandyStar1" up to "Image/CandyStar<stars>" under `card`, each with its entry of
    // the starSymbol sound slot, half a second apart.
    static Routine RevealStars(Ref<SceneObject> card, int stars);
    // Writes 0, 500, 1000, ... into `label` one frame apart while not above the level's score, then
    // the score itself.
    static Routine CountUpScore(Ref<TextLabel> label);
    // Starts both side by side.
    static void Start(World& world, SceneObject& card, int stars);
};

} // namespace qf
