#pragma once
// The search for lines of pieces of one colour on the board: the run through one cell, every line
// of the board, and the quicker yes-or-no reads the turn makes once its pieces rest. It keeps its
// working copies of the board between scans so a scan allocates nothing. One per level controller,
// which forwards its own names for these searches here.

#include "level/BoardGrid.h"
#include "pieces/CountedCollection.h"
#include "pieces/DetectIndividual.h"
#include "platform/Handle.h"

#include <cstddef>
#include <vector>

namespace qf {

class Drums;
class VegetablesCandyItems;

class LineScan {
public:
    // What a scan reads of the board: its cells, the handle of the controller the cells must
    // belong to, and whether only new pieces make runs (the controller's `onlyCrumble`).
    struct Board {
        BoardGrid grid;
        Handle owner;
        bool onlyCrumble = false;
    };
    // What the end of a turn's pass asks of the board once its pieces rest, from one read of it:
    // whether a cell open to pieces is empty (a piece may then slide, and the other answers are
    // left unset), whether a line of `matches` stands (HasCompare's answer, without its start of
    // the counted pieces afresh), whether a cell holds a piece that names another cell, how many
    // cells hold a piece, and whether every cell sits where its column and row say.
    struct PassEnd {
        bool openCell = false;
        bool line = false;
        bool strayInCell = false;
        std::size_t heldPieces = 0;
        bool cellsInPlace = true;
    };

    // Adds to `countedDrums` the run of `spriteColour` through `from` in `individual`'s direction
    // and returns it; with no board, only `from`'s own piece is looked at.
    static CountedCollection& DetectMoreContest(const Board* board, const Drums& from, int spriteColour,
                                                CountedCollection& countedDrums, DetectIndividual individual);
    // The pieces of one line of at least `contests` through `from` (the vertical one first), or
    // nothing. Every counted piece is also recorded in `drumCounted`.
    std::vector<VegetablesCandyItems*> DetectAllOverContest(const Board& board, const Drums& from,
                                                            DetectIndividual individual, int contests,
                                                            CountedCollection& drumCounted);
    // Every line of at least `matches` pieces on the board into `lines`, one list per line; the
    // pieces counted on the way into `drumCounted`. Both are emptied first.
    void ObtainCompare(const Board& board, DetectIndividual separating, int matches,
                       CountedCollection& drumCounted,
                       std::vector<std::vector<Ref<VegetablesCandyItems>>>& lines);
    // Whether some row or column holds a straight run of `matches` pieces that runs count.
    bool HasCompare(const Board& board, int matches);
    PassEnd ReadPassEnd(const Board& board, int matches);

private:
    // Fills the scan's pieces and colours from the board.
    void ReadLineScan(const Board& board);

    // The working collection of one line search through a cell (DetectAllOverContest).
    CountedCollection contestScratch;
    // The board read once per scan.
    std::vector<VegetablesCandyItems*> pieces;
    std::vector<int> colours;
    std::vector<char> counted;
    std::vector<std::size_t> run;
    // HasCompare's run ending at the current cell down each column: its colour and length.
    struct Run {
        int colour;
        int length;
    };
    std::vector<Run> columnRuns;
};

} // namespace qf
