#pragma once
// Installs the board side of the boosters on the controller's hooks: start-screen placements, the
// Bomb and Random_Color taps, the Hand swap and dropping a waiting booster.

namespace qf {

class Level_Director;

void InstallBoosters(Level_Director& director);

} // namespace qf
