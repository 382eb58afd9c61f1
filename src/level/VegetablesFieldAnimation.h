#pragma once
// Sits on the board node and receives the end of the board's slide-in clip ("EndAnimGamField"),
// which lets the player start: the game situation becomes play. Owned by the board node.

#include "platform/Behaviour.h"

namespace qf {

class VegetablesFieldAnimation : public Behaviour {
public:
    void EndAnimGamField();
};

} // namespace qf
