#pragma once
// Registers every component type the game's scene data names: the engine's own and every
// subsystem's behaviours, with the resets of the statics they keep for their world. GameComponents()
// is the registry of all of them that the game, the simulator and scenario tests hand their worlds.

#include "platform/ComponentRegistry.h"

#include <memory>

namespace qf {

// Registers into the registry being built (ComponentRegistry::Build).
void RegisterGameBehaviours();
// The game's registry, built once.
const std::shared_ptr<const ComponentRegistry>& GameComponents();

} // namespace qf
