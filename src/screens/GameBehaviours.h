#pragma once
// Registers every component type the game's scene data names: the engine's own and every
// subsystem's behaviours. Call once before loading a scene (the game, the simulator and scenario
// tests all do).

namespace qf {

void RegisterGameBehaviours();

} // namespace qf
