#pragma once
// Wires the blocker rules into the level controller: the breaking of a cell's layers when a piece is
// cleared on it or a stripe sweeps over it, and the growth of the spreading block after a turn.

namespace qf {

class Level_Director;

// Installs `breakDownChunk` and `growProsperous` on the controller's hooks.
void InstallBlockers(Level_Director& director);

} // namespace qf
