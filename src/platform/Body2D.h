#pragma once
// A small 2D physics body: gravity and velocity integrated on every fixed tick, and forces pushed in
// the body's own frame (rotated by its object's rotation). Enough for pieces of blocker that fly
// off the board; nothing collides. Owned by its object.

#include "platform/Component.h"
#include "platform/Math.h"

namespace qf {

class Body2D : public Component {
public:
    float mass = 1.0f;
    float gravityScale = 1.0f;
    Vec2 velocity;
    float angularVelocity = 0.0f; // degrees per second

    // Applies `force` (in the body's own frame) for one fixed step, as an engine's relative force does.
    void AddRelativeForce(Vec2 force);
    // Advances the body by `seconds` under `gravity`; called by the world on fixed ticks.
    void Step(float seconds, Vec2 gravity);

    void ApplySettings(const Settings& settings) override;
};

} // namespace qf
