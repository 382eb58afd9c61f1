#pragma once
// Checks a settled board for the faults a turn must never leave: a piece in two cells or two pieces
// for one cell, a piece and its cell not pointing at each other, a live piece outside any cell, and a
// line of three left standing. Reads the board only; tests and the simulator call it between turns.

#include <string>

namespace qf {

class Level_Director;
class LineProbe;

// The first violation found, as one line of text; empty when the board is sound. Given a probe,
// a sound board is also read into it on the way, as LineProbe::Read would, so a caller probing the
// board next does not read it again; after a violation the probe holds part of the board only.
std::string FirstBoardViolation(const Level_Director& director, LineProbe* sameBoard = nullptr);

} // namespace qf
