#pragma once
// The named drags a window script may ask for, resolved against the game as it stands: "best-swap"
// is the move making the longest lines, from the piece to its neighbour, while the level waits for
// a move. Lets a script play a level to its end through real pointer input, whatever the board.

#include "platform/Math.h"

#include <optional>
#include <string>
#include <utility>

namespace qf {

std::optional<std::pair<Vec3, Vec3>> ResolveScriptedDrag(const std::string& name);

} // namespace qf
