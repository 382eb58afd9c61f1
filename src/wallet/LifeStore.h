#pragma once
// The life store popup: sells a full refill of lives for gems. When shown it writes its price into
// the label "Image/BuyLife/Price", which the buy button reads as the price to spend.

#include "platform/Behaviour.h"

namespace qf {

class LifeStore : public Behaviour {
public:
    static constexpr const char* kPriceLabelPath = "Image/BuyLife/Price";

    int CostIfRefill = 12;

    void ApplySettings(const Settings& settings) override;
    void OnEnabled() override;
};

} // namespace qf
