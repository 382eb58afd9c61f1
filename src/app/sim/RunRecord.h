#pragma once
// What one simulated run of a level gives: the outcome, the counters a designer reads, the swaps
// that replay it and, when the game broke one of its invariants, the first violation. A plain value
// owned by whoever holds it; one record is one JSON line of `quillfen-sim play --out`.

#include "rules/MoveAndTimeLimit.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

enum class BotKind { Random, Hint, Greedy, Lookahead };

// "random", "hint", "greedy", "lookahead"; nothing for any other text.
std::optional<BotKind> ParseBotKind(std::string_view text);
const char* BotKindName(BotKind bot);

// Directions a piece is dragged in. Written as their numbers in the JSON lines.
enum class SwapDirection : int { Up = 0, Down = 1, Left = 2, Right = 3 };

// One swap: the dragged piece's cell (column 0 on the left, row 0 at the top) and the direction.
struct SwapMove {
    int col = 0;
    int row = 0;
    SwapDirection dir = SwapDirection::Up;

    friend bool operator==(const SwapMove&, const SwapMove&) = default;
};

// The first broken invariant of a run: where (level, seed, 0-based index of the swap whose settled
// turn broke it) and what ("one piece per cell", ...) with the details the game could give.
struct InvariantViolation {
    int level = 0;
    std::uint64_t seed = 0;
    int moveIndex = 0;
    std::string check;
    std::string detail;

    friend bool operator==(const InvariantViolation&, const InvariantViolation&) = default;
};

// The one line that reports a violation, e.g.
// invariant broken: level 3 seed 12345 move 17: no line of three on a settled board: row 4 ...
std::string FormatViolation(const InvariantViolation& violation);

struct RunRecord {
    int level = 0;
    std::uint64_t seed = 0;
    BotKind bot = BotKind::Random;
    bool won = false;
    int stars = 0;
    int score = 0;
    // Which of movesLeft / secondsLeft the line carries, and its value at the end of the run.
    MoveAndTimeLimit limitKind = MoveAndTimeLimit::MOVES;
    int left = 0;
    int turns = 0;
    int cascadePasses = 0;
    int specialsMade = 0;
    int reshuffles = 0;
    std::vector<SwapMove> moves;
    std::optional<InvariantViolation> violation;
    // Why the level could not be started (the game's log line for it); empty for a run that played.
    std::string startFailure;

    friend bool operator==(const RunRecord&, const RunRecord&) = default;
};

// One JSON line without its line feed. Members in a fixed order, so equal records give equal bytes.
std::string ToJsonLine(const RunRecord& record);

// Reads a line written by ToJsonLine. On a line that is not one, gives nothing and sets `error`.
std::optional<RunRecord> ParseRunRecord(std::string_view line, std::string& error);

} // namespace qf
