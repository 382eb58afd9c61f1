#pragma once
// The combined effects of swapping two pieces of which at least one is special: the colour bomb with
// any piece, two stripes, a stripe with a package and two packages. They act on the board of the
// level controller; nothing they return is retained.

namespace qf {

class PieceBoard;
class VegetablesCandyItems;

// Applies every combination of a valid swap in its fixed order. `item1` is the swiped piece, now in
// the target cell; `item2` the other piece, now in the swiped piece's former cell.
void ApplySpecialCombinations(VegetablesCandyItems& item1, VegetablesCandyItems& item2);

// Installs the swap's combination hook and the victory sequence's colour-bomb hook.
void InstallSpecialCombinations(PieceBoard& director);

} // namespace qf
