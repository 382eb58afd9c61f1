#pragma once
// The object the house ads live under: one screen-fitted canvas above every popup (its cards carry
// no canvas of their own, so a popup opened under a card never climbs above it), kept across
// scenes, whose routines time the loads and the cards' countdowns.

#include "platform/Behaviour.h"
#include "platform/Routine.h"

#include <functional>

namespace qf {

class HouseAdSdk;

class HouseAdStage : public Behaviour {
public:
    // Not owned: the SDK outlives the world and so this stage.
    HouseAdSdk* sdk = nullptr;

    // Runs `work` after `seconds` of real time, unless the stage is gone by then.
    void After(double seconds, std::function<void()> work);
    // The card's close button.
    void CloseCard();

private:
    Routine RunAfter(double seconds, std::function<void()> work);
};

} // namespace qf
