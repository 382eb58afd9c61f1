#pragma once
// The icon in front of the moves or time counter: shows its first picture on a level limited by
// moves and its second on one limited by seconds, chosen again each time a level is packed.

#include "platform/Behaviour.h"
#include "platform/Event.h"

#include <string>
#include <vector>

namespace qf {

class MovesAndTimerLabelTag : public Behaviour {
public:
    // Index 0 for a move limit, index 1 for a time limit.
    std::vector<std::string> sprites;

    // Sets the icon for the level controller's limit kind; nothing without a level controller.
    void Reset();

    void ApplySettings(const Settings& settings) override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    EventSubscription<> levelPacked;
};

} // namespace qf
