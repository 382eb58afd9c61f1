#pragma once
// The combine grouping: lists the matched pieces of the settled board in groups, merges a row and
// a column that share a piece, and marks on one piece of each group the special it leaves. One per
// level controller, reused for every call; the lists it returns are the caller's copies.

#include "pieces/Combine.h"
#include "platform/Handle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qf {

class PieceBoard;
class PieceCell;
class VegetablesCandyItems;

class CombineManager {
public:
    explicit CombineManager(PieceBoard& director);

    std::vector<Combine*> combines;
    std::vector<Combine*> tempCombines;
    int maxCols = 0;
    int maxRows = 0;
    bool vChecking = false;

    // The pieces of every final combine; marks the piece that leaves each combine's special.
    std::vector<std::vector<Ref<VegetablesCandyItems>>> GetCombine();
    // The same grouping always done piece by piece, as it is for a board with a piece out of its
    // cell; on a sound board GetCombine groups whole runs at once and must give the same result.
    std::vector<std::vector<Ref<VegetablesCandyItems>>> GetCombinePieceByPiece();

    void CheckMatches(VegetablesCandyItems& item, int color, Combine*& combine);
    Combine* FindCombine(VegetablesCandyItems& item);
    Combine* FindCombineInDic(VegetablesCandyItems& item);
    bool CheckColor(const VegetablesCandyItems& item, const VegetablesCandyItems* nextItem) const;
    void AddItemToCombine(Combine& combineWithCandy, VegetablesCandyItems& item);
    bool IsSquareNotNull(const PieceCell* square) const;
    void CheckCombines();
    Combine* MergeCombines(Combine& comb1, Combine& comb2);
    VegetablesItem SetNextItemType(const Combine& combine);

private:
    // One cell of the board as the grouping read it: its piece, and whether that piece points back
    // at the cell and the cell knows its place (on a sound board both always hold).
    // With them the run grouping's keys: a run goes on from one cell to the next exactly when the
    // first's `goesOnKey` equals the second's `ownKey`, which is CheckColor's test (same colour, the
    // first neither a bomb nor an ingredient). An empty cell's keys, and the `goesOnKey` of a piece
    // no run passes, are values no colour has, so they match nothing.
    static constexpr std::int64_t kEmptyKey = std::int64_t{1} << 40;
    static constexpr std::int64_t kStopKey = std::int64_t{1} << 41;
    struct GridCell {
        VegetablesCandyItems* piece = nullptr;
        bool placed = false;
        std::int64_t ownKey = kEmptyKey;
        std::int64_t goesOnKey = kStopKey;
    };
    std::vector<GridCell> grid;
    std::vector<PieceCell*> cellsRead; // ReadBoard's cells of the board, kept to reuse its room
    // Reads the board into `grid`; true when every piece is placed.
    bool ReadBoard(const PieceBoard& board);
    const GridCell* GridAt(int col, int row) const;
    std::vector<std::vector<Ref<VegetablesCandyItems>>> Group(bool pieceByPiece);
    void GroupAt(int col, int row);
    // The grouping of a board whose pieces are all placed, run by run.
    void GroupRuns();
    void NoteAdded(Combine& combineWithCandy, VegetablesCandyItems& item);

    Combine* NewCombine();
    VegetablesCandyItems* ChooseSpecialPiece(Combine& combine);

    Ref<PieceBoard> director;
    // Every combine of the current call; combines and tempCombines point into it, so each group
    // keeps its place while the pool grows.
    std::vector<std::unique_ptr<Combine>> pool;
    std::size_t poolUsed = 0; // the groups of the current grouping; the rest wait to be reused
    // The combine each piece was last added to, by the piece's handle slot (with its generation, so
    // a reused slot never reads an old entry); `dicSlots` lists the slots to clear.
    struct DicEntry {
        std::uint32_t generation = 0;
        Combine* combine = nullptr;
    };
    std::vector<DicEntry> dic;
    std::vector<std::uint32_t> dicSlots;
    Combine* DicFind(const VegetablesCandyItems& item) const;
    void DicSet(const VegetablesCandyItems& item, Combine* combine);
    void DicClear();
};

} // namespace qf
