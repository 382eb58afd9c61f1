/*
 * Stages the level-complete card as two independent coroutines, one for the stars and one for the
 * score. Start finds the score label and hands both to the world's scheduler.
 */
#include "screens/FinishCardReveal.h"

#include "level/Level_Director.h"
#include "media/AuralSound.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"

#include <string>

namespace qf {

Routine FinishCardReveal::RevealStars(Ref<SceneObject> card, int stars) {
    for (int i = 1; i <= stars; ++i) {
        // The card may be destroyed during the wait, so the handle is resolved again for each
        // star.
        SceneObject* popup = card.Get();
        if (popup == nullptr) {
            co_return;
        }
        if (SceneObject* star = popup->Find("Image/CandyStar" + std::to_string(i))) {
            star->SetActive(true);
        }
        // Stars count from 1 but sound entries from 0: star 3 plays entry 2. The sound plays even
        // when the star object is not found.
        AuralSound::PlayOn(&AuralSound::starSymbol, i - 1);
        co_await WaitSeconds(kStarSeconds);
    }
}

Routine FinishCardReveal::CountUpScore(Ref<TextLabel> label) {
    for (int i = 0;; i += kScoreStep) {
        TextLabel* text = label.Get();
        if (text == nullptr) {
            co_return;
        }
        // With a score of 1200 the label shows 0, 500, 1000; the next step, 1500, is above it, so
        // 1200 is written and the routine ends.
        if (i > Level_Director::resultScore) {
            text->text = std::to_string(Level_Director::resultScore);
            co_return;
        }
        text->text = std::to_string(i);
        co_await WaitSeconds(0.00001); // in effect one frame
    }
}

void FinishCardReveal::Start(World& world, SceneObject& card, int stars) {
    world.Routines().Start(RevealStars(Ref<SceneObject>(&card), stars), "FinishCardStars");
    SceneObject* scoreObject = card.Find("Image/GameResultScore");
    if (TextLabel* label = scoreObject != nullptr ? scoreObject->GetComponent<TextLabel>() : nullptr) {
        world.Routines().Start(CountUpScore(Ref<TextLabel>(label)), "FinishCardScore");
    }
}

} // namespace qf
