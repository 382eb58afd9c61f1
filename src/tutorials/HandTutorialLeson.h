#pragma once
// The tutorial's hand: slides from the piece to move along the swap's direction, rests, jumps back
// and slides again for as long as it is shown.

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace qf {

class LessonTutorialDirector;

class HandTutorialLeson : public Behaviour {
public:
    Ref<LessonTutorialDirector> tutorialDirector;
    // World units a second.
    float speed = 1.0f;
    // Where the slide starts from the piece's centre, for the hand picture's fingertip.
    Vec2 startOffset{0.5f, -1.0f};
    // How far one slide goes along the swap's direction.
    float reach = 1.0f;

    void ReadyForAnimationHand();

    void ApplySettings(const Settings& settings) override;
    void OnEnabled() override;

private:
    Routine HandAnimation();
};

} // namespace qf
