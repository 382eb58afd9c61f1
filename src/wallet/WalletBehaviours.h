#pragma once
// Registers the player-state types under their scene-data names: "BeginScript", "LifesAddToken",
// "LifeStore". Call once at start-up, before a scene that names them loads.

namespace qf {

void RegisterWalletBehaviours();

} // namespace qf
