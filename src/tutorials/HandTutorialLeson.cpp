/*
 * Moves the hand from the hinted piece along the hinted direction, timed by the game clock, and
 * starts over after each slide. Each round reads the hint again, so a changed tip is followed from
 * the next slide on.
 */
#include "tutorials/HandTutorialLeson.h"

#include "hints/AutomaticTechnology.h"
#include "pieces/VegetablesCandyItems.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "tutorials/LessonTutorialDirector.h"

#include <algorithm>
#include <cmath>

namespace qf {

void HandTutorialLeson::ApplySettings(const Settings& settings) {
    settings.Read("speed", speed);
    settings.Read("startOffset", startOffset);
    settings.Read("reach", reach);
}

void HandTutorialLeson::OnEnabled() {
    if (!tutorialDirector) {
        tutorialDirector = LessonTutorialDirector::tutorialInstance;
    }
    ReadyForAnimationHand();
}

void HandTutorialLeson::ReadyForAnimationHand() {
    StartRoutine(HandAnimation(), "HandAnimation");
}

Routine HandTutorialLeson::HandAnimation() {
    const AutomaticTechnology* hints = AutomaticTechnology::THISAI.Get();
    const VegetablesCandyItems* tip = hints != nullptr ? hints->tipVegItem.Get() : nullptr;
    // Without a tip the loop ends until the next enabling. A speed of zero would keep f from ever
    // reaching 1.
    if (tip == nullptr || speed <= 0.0f) {
        co_return;
    }
    const Vec3 piece = tip->Object().WorldPosition();
    const Vec3 start{piece.x + startOffset.x, piece.y + startOffset.y, 0.0f};
    const Vec3 end = start + Vec3{hints->vDirection.x, hints->vDirection.y, 0.0f} * reach;
    const Vec3 way = end - start;
    const float length = std::sqrt(way.x * way.x + way.y * way.y);
    const double t0 = GetWorld().Clock().gameTime;
    float f = 0.0f;
    Object().SetWorldPosition(start);
    while (f < 1.0f) {
        // At speed 1 over a length of 2, one second gives f = 0.5, the midpoint. A late tick may
        // push f past 1, so the position is clamped; a zero length finishes at once.
        f = length > 0.0f ? static_cast<float>((GetWorld().Clock().gameTime - t0) * speed / length) : 1.0f;
        Object().SetWorldPosition(start + way * std::clamp(f, 0.0f, 1.0f));
        GetWorld().RequestRedraw();
        co_await NextFixedTick();
    }
    co_await NextFixedTick();
    ReadyForAnimationHand();
}

} // namespace qf
