// The bound of board preparation's recolouring: when chance has not cleared every line after a
// fixed number of rounds (a level with very few colours), the plain pieces are redrawn cell by
// cell so that no colour completes a line, and with two colours in the worst case in a
// checkerboard, which never holds three in a line.

#include "level/Level_Director.h"
#include "pieces/VegetablesCandyItems.h"
#include "platform/Random.h"

namespace qf {

namespace {

bool Redrawable(const VegetablesCandyItems& piece, bool onlyCrumble) {
    return !piece.breakable && piece.atAMomentType == VegetablesItem::NONE &&
           piece.nextType == VegetablesItem::NONE && (!onlyCrumble || piece.justCreatedVegetables);
}

} // namespace

void Level_Director::RedrawLines() {
    auto colourAt = [this](int col, int row) {
        Drums* cell = ObtainDrum(col, row, false);
        VegetablesCandyItems* piece = cell != nullptr ? cell->Piece() : nullptr;
        return piece != nullptr && !piece->breakable ? piece->COLOR : -1;
    };
    auto makesLine = [&](int col, int row, int colour) {
        auto same = [&](int dc, int dr) { return colourAt(col + dc, row + dr) == colour; };
        return (same(-1, 0) && same(-2, 0)) || (same(1, 0) && same(2, 0)) || (same(-1, 0) && same(1, 0)) ||
               (same(0, -1) && same(0, -2)) || (same(0, 1) && same(0, 2)) || (same(0, -1) && same(0, 1));
    };
    std::vector<VegetablesCandyItems*> redrawn;
    bool stuck = false;
    for (int row = 0; row < mostRows; ++row) {
        for (int col = 0; col < mostColumns; ++col) {
            Drums* cell = ObtainDrum(col, row, false);
            VegetablesCandyItems* piece = cell != nullptr ? cell->Piece() : nullptr;
            if (piece == nullptr || !Redrawable(*piece, onlyCrumble)) {
                continue;
            }
            redrawn.push_back(piece);
            piece->COLOR = -1;
            std::vector<int> allowed;
            for (int colour = 0; colour < colourLimitetion; ++colour) {
                if (!makesLine(col, row, colour)) {
                    allowed.push_back(colour);
                }
            }
            if (allowed.empty()) {
                stuck = true;
                piece->SetColour(Rng().Range(0, colourLimitetion));
            } else {
                piece->SetColour(
                    allowed[static_cast<std::size_t>(Rng().Range(0, static_cast<int>(allowed.size())))]);
            }
        }
    }
    if (!stuck || colourLimitetion < 2) {
        return;
    }
    int first = Rng().Range(0, colourLimitetion);
    int second = (first + 1 + Rng().Range(0, colourLimitetion - 1)) % colourLimitetion;
    for (VegetablesCandyItems* piece : redrawn) {
        const Drums* cell = Drums::Of(piece->drum);
        bool odd = cell != nullptr && (cell->column + cell->row) % 2 == 1;
        piece->SetColour(odd ? second : first);
    }
}

} // namespace qf
