#pragma once
// The continue offer's own data: the price of continuing, copied from the level each time the offer
// opens and written on its buy button, and the two marks that tell the player how far the level got
// (its target and its one-star score).

#include "platform/Behaviour.h"

namespace qf {

class PreCrash : public Behaviour {
public:
    static constexpr const char* kBuyButton = "Image/BuyButton";

    int FailedCost = 0;

    // Mark 1: the level's target met; mark 2: the one-star score reached.
    void PlanAimTarget();

    void OnEnabled() override;

private:
    void SetMark(int n, bool met);
};

} // namespace qf
