#pragma once
// The invariants a runner checks after every settled turn, and the first violation it stops at.
// The board checks need the game's board, so the runner reports their outcome by name; the
// counter, score and star checks are kept here. Owned by the runner, one per run.

#include "app/sim/RunRecord.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qf {

// The checks by their fixed names, as they appear in a violation line.
enum class TurnCheck {
    OnePiecePerCell,      // "each cell at most one piece"
    PieceAndCellLinked,   // "piece and cell point at each other"
    NoLineOnSettledBoard, // "no line of three on a settled board"
    CounterNotNegative,   // "counters never negative"
    ScoreNotFalling,      // "score never falls"
    StarsNotFalling,      // "stars never fall"
    BonusPhaseEnds,       // "the bonus phase ends in victory"
};

const char* TurnCheckName(TurnCheck check);

// What the game tells the guard about a settled turn. Counters are named ("movesLeft",
// "aimChunks", "targets_GTLC[0] missing", ...) so a violation says which one went below zero.
struct SettledTurn {
    int score = 0;
    int stars = 0;
    std::vector<std::pair<std::string, int>> counters;
};

class SettledTurnGuard {
public:
    SettledTurnGuard(int level, std::uint64_t seed) : level(level), seed(seed) {}

    // Records a failed board check of the turn after swap `moveIndex`. Only the first failure of the
    // run is kept; later ones are ignored.
    void Fail(int moveIndex, TurnCheck check, std::string detail);

    // Checks the numbers of the turn after swap `moveIndex` against the previous turn's.
    void AfterTurn(int moveIndex, const SettledTurn& turn);

    bool Broken() const { return violation.has_value(); }
    const std::optional<InvariantViolation>& Violation() const { return violation; }

private:
    int level;
    std::uint64_t seed;
    int lastScore = 0;
    int lastStars = 0;
    std::optional<InvariantViolation> violation;
};

} // namespace qf
