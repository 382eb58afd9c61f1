/*
 * Integrates a body's motion: forces change the velocity at once, and Step then turns velocity
 * into position and rotation. Gravity is added before the move, so a step already travels at its
 * new speed.
 */
#include "platform/Body2D.h"

#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/World.h"

#include <cmath>

namespace qf {

void Body2D::AddRelativeForce(Vec2 force) {
    float radians = Object().WorldRotation() * 3.14159265358979f / 180.0f;
    float c = std::cos(radians);
    float s = std::sin(radians);
    // Turned by 90 degrees, a force of (0, 10) becomes (-10, 0); with mass 2 and a step of 0.02
    // the velocity changes by -0.1 in x.
    Vec2 worldForce{force.x * c - force.y * s, force.x * s + force.y * c};
    float step = GetWorld().Clock().fixedDeltaTime;
    // With zero or negative mass the force has no effect, and nothing divides by zero.
    float inverseMass = mass > 0.0f ? 1.0f / mass : 0.0f;
    velocity = velocity + worldForce * (inverseMass * step);
}

void Body2D::Step(float seconds, Vec2 gravity) {
    velocity = velocity + gravity * (gravityScale * seconds);
    SceneObject& object = Object();
    Vec3 position = object.WorldPosition();
    object.SetWorldPosition(
        {position.x + velocity.x * seconds, position.y + velocity.y * seconds, position.z});
    object.localRotation += angularVelocity * seconds;
}

void Body2D::ApplySettings(const Settings& settings) {
    settings.Read("mass", mass);
    settings.Read("gravityScale", gravityScale);
    settings.Read("velocity", velocity);
    settings.Read("angularVelocity", angularVelocity);
}

} // namespace qf
