#pragma once
// The board as the pieces see it: the level's read fields, the play state the pieces read and
// write (the situation, the last swap, moves made, the clearing's score and colours), the hooks
// they hand over through, and the board's cells and clearing actions. The level controller
// (Level_Director, src/level) is the board and implements the actions; the pieces reach it only
// through this, through the running board (`currentBoard`) or the one a piece was made for.

#include "pieces/LevelHooks.h"
#include "pieces/VegetablesItem.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "rules/GameSituationManager.h"
#include "rules/LevelFields.h"

#include <cstddef>
#include <vector>

namespace qf {

class PieceCell;
class SceneObject;
class VegetablesCandyItems;

class PieceBoard : public Behaviour, public LevelFields {
public:
    // The board of the running level, set when the level controller is created; empty once it is
    // destroyed.
    static Ref<PieceBoard> currentBoard;

    static constexpr const char* kReplaceTemplate = "Candy_Prefabs/Quillfen_Effects/Candy_Replace";
    static constexpr const char* kFireworkTemplate = "Candy_Prefabs/Quillfen_Effects/Candy_Firework";

    // The board node the cells and pieces belong to.
    Ref<SceneObject> playArea;
    // Play state used by the board and the matcher.
    GameSituationManager gameSituation = GameSituationManager::plan;
    bool swipedChunk = false;
    Ref<VegetablesCandyItems> previousSwipedCandy;
    Ref<VegetablesCandyItems> previousChangedCandy;
    LevelHooks hooks;
    // Count of moves made (the hint engine watches it).
    int moveIdentyID = 0;
    // The clearing's piece colours (by colour index) and the score of one cleared piece.
    std::vector<Color> resultesColour;
    int candyResult = 10;
    bool candyHide = false;
    // What the level's play made so far: clearing passes that found a line, and special pieces earned
    // by lines (read by the simulator; reset with every level preparation).
    struct PlayStats {
        int cascadePasses = 0;
        int specialsMade = 0;
        int reshuffles = 0;
    } playStats;
    // Off for bots and benchmarks: idle breathing, clearing effects and praise words are skipped.
    // Nothing the board's logic waits for is presentation, so turns play out the same either way.
    bool presentationRoutines = true;

    bool TrawlChunked() const { return swipedChunk; }
    void TrawlChunked(bool busy) { swipedChunk = busy; }

    // Cell lookups. Outside the grid: clamped to the nearest edge cell with `safe`, else nullptr.
    virtual PieceCell* ObtainDrum(int col, int row, bool safe) const = 0;
    // The cell at a place known to be on the grid (0 <= col < mostColumns, 0 <= row < mostRows).
    virtual PieceCell* DrumOnGrid(int col, int row) const = 0;
    // DrumOnGrid of every place of the grid, row by row from the top, into `cells` (resized to
    // `count` places): one call where a walk over the board would make one a cell.
    virtual void ReadCells(std::vector<PieceCell*>& cells, std::size_t count) const = 0;
    // The 3x3 square around a cell, clamped to the board (edge pieces come twice; empty cells as null).
    virtual std::vector<VegetablesCandyItems*> ObtainCandyAround(const PieceCell& drum) const = 0;
    // Up to `count` distinct plain, unchanging pieces not being cleared, drawn at random.
    virtual std::vector<VegetablesCandyItems*> ObtainRandomCandy(int count) = 0;

    // Clearing: a free explosion effect (nullptr when all are in use), and the firing of a stripe.
    virtual SceneObject* obtainExplFromPool() = 0;
    virtual void BreakDownHorizontal(VegetablesCandyItems& item) = 0;
    virtual void BreakDownVertical(VegetablesCandyItems& item) = 0;
    // Special combinations: every piece of colour `p` turned into `nextType` and fired, and the
    // two-colour-bomb sweep from column `col`.
    virtual void StowTypeByColour(int p, VegetablesItem nextType) = 0;
    virtual void BreakDownComboBomb(int col) = 0;
    // Starts the turn cycle after a valid swap.
    virtual void ObserveCompare() = 0;

    // Effects that follow the player's reduced-motion setting: a colour bomb's own flash where it
    // fires, and a short shake of the view by up to `amplitude` world units (none with reduced motion
    // or without presentation, and none while one is still running).
    static constexpr float kColourBombShake = 0.12f;
    static constexpr float kPackageShake = 0.07f;
    virtual bool ReducedMotion() const = 0;
    virtual void ColourBombDisplay(SceneObject& bomb) = 0;
    virtual void ShakeScreen(float amplitude) = 0;
};

} // namespace qf
