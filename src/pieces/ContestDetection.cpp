// Run detection from a cell and the board scan built on it.

#include "level/Drums.h"
#include "level/Level_Director.h"
#include "pieces/CountedCollection.h"
#include "pieces/VegetablesCandyItems.h"

namespace qf {

namespace {

// Decides whether a piece may extend a run of the given colour. With onlyCrumble set, only pieces
// marked justCreatedVegetables qualify. The final test keeps a piece from entering the same
// collection twice.
bool Countable(const VegetablesCandyItems& piece, int colour, const CountedCollection& counted,
               bool onlyCrumble) {
    if (piece.breakable || piece.COLOR != colour) {
        return false;
    }
    if (piece.atAMomentType == VegetablesItem::BOMB || piece.atAMomentType == VegetablesItem::INGREDIENT) {
        return false;
    }
    if (onlyCrumble && !piece.justCreatedVegetables) {
        return false;
    }
    return !counted.Contains(piece);
}

} // namespace

CountedCollection& Drums::DetectMoreContest(int spriteColour, CountedCollection& countedDrums,
                                            DetectIndividual individual,
                                            CountedCollection* /*countedGlobalDrum*/) {
    Level_Director* board = director.Get();
    bool onlyCrumble = board != nullptr && board->onlyCrumble;
    auto take = [&](const Drums& cell) {
        VegetablesCandyItems* piece = cell.Piece();
        if (piece == nullptr || !Countable(*piece, spriteColour, countedDrums, onlyCrumble)) {
            return false;
        }
        countedDrums.Add(*piece);
        return true;
    };
    // When the cell's own piece does not count, its neighbours are not searched and the collection
    // stays as it was.
    if (!take(*this) || board == nullptr) {
        return countedDrums;
    }
    int dc = individual == DetectIndividual::HORRIZONTALROW ? 1 : 0;
    int dr = individual == DetectIndividual::VERTICALCOLUMN ? 1 : 0;
    if (dc == 0 && dr == 0) {
        return countedDrums;
    }
    // The run in the order it is counted: outwards to the left (or up) first, then to the right
    // (or down), each side until a piece that does not count.
    for (int sign : {-1, 1}) {
        // For a row run over columns 2 to 5 searched from column 4, the order counted is 4, 3, 2,
        // 5.
        for (int step = 1;; ++step) {
            Drums* next = board->ObtainDrum(column + sign * dc * step, row + sign * dr * step, false);
            if (next == nullptr || !take(*next)) {
                break;
            }
        }
    }
    return countedDrums;
}

// Searches the column first, then the row, and empties the collection after a search that leaves
// it with fewer than `contests` pieces. When a column is long enough it stays, and the row search
// then stops at once, because this cell's piece is already counted.
std::vector<VegetablesCandyItems*> Drums::DetectAllOverContest(DetectIndividual individual, int contests,
                                                               CountedCollection* countedGlobalDrums) {
    VegetablesCandyItems* piece = Piece();
    Level_Director* board = director.Get();
    if (piece == nullptr || board == nullptr) {
        return {};
    }
    // A fresh collection for this search, reusing the board's buffers.
    CountedCollection& counted = board->contestScratch;
    counted.Clear();
    // Called before the length test, so the pieces of a run that proves too short are also marked
    // on the board, and ObtainCompare starts no search from them.
    auto record = [&] { board->drumCounted.AddAll(counted); };
    if (individual != DetectIndividual::HORRIZONTALROW) {
        DetectMoreContest(piece->COLOR, counted, DetectIndividual::VERTICALCOLUMN, countedGlobalDrums);
        record();
        if (static_cast<int>(counted.Count()) < contests) {
            counted.Clear();
        }
    }
    if (individual != DetectIndividual::VERTICALCOLUMN) {
        DetectMoreContest(piece->COLOR, counted, DetectIndividual::HORRIZONTALROW, countedGlobalDrums);
        record();
        if (static_cast<int>(counted.Count()) < contests) {
            counted.Clear();
        }
    }
    return counted.Items();
}

// Scans column by column from the top and starts a search only from pieces no earlier search has
// counted. The returned list belongs to the board and is refilled by the next call, so a caller
// that needs it longer must copy it.
const std::vector<std::vector<Ref<VegetablesCandyItems>>>&
Level_Director::ObtainCompare(DetectIndividual separating, int matches) {
    latestCollaborate.clear();
    drumCounted.Clear();
    for (int col = 0; col < mostColumns; ++col) {
        for (int row = 0; row < mostRows; ++row) {
            Drums* cell = ObtainDrum(col, row, false);
            VegetablesCandyItems* piece = cell != nullptr ? cell->Piece() : nullptr;
            if (piece == nullptr || drumCounted.Contains(*piece)) {
                continue;
            }
            std::vector<VegetablesCandyItems*> line =
                cell->DetectAllOverContest(separating, matches, &drumCounted);
            if (static_cast<int>(line.size()) >= matches) {
                // The raw pointers are good only for the current frame step, so the list keeps
                // them as handles.
                latestCollaborate.emplace_back(line.begin(), line.end());
            }
        }
    }
    return latestCollaborate;
}

} // namespace qf
