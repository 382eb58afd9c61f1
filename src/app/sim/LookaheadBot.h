#pragma once
// The lookahead bot: before each turn it plays every valid swap of the settled board on a fresh game
// brought to that board (the run so far replayed from its seed, so the trial sees the game's own
// rules and draws), and keeps the swap whose turn advanced the targets most. The game side supplies
// the trials; this file only chooses. Plain functions; the caller owns everything passed in.

#include "app/sim/RunRecord.h"

#include <functional>
#include <vector>

namespace qf {

class Random;

// Where a trial left the game once the last swap of its script had settled.
struct TrialOutcome {
    bool playing = false;  // the level is still in play (not won, not lost)
    bool won = false;      // the targets are met
    double progress = 0.0; // each target's share done, summed over the targets
    double descent = 0.0;  // ingredients' nearness to the bottom row, summed (0 to 1 each)
    int specialsMade = 0;
    int left = 0; // moves or seconds left
    int score = 0;
    std::vector<SwapMove> nextMoves; // the valid swaps of the settled board, while playing
};

// Plays `script` (every swap of the run so far, then the one on trial) from the run's seed.
using TrialRunner = std::function<TrialOutcome(const std::vector<SwapMove>& script)>;

// What a trial is worth: a win (the more left, the better) above any other outcome, else targets
// advanced, then specials made, moves or seconds left and score.
double TrialValue(const TrialOutcome& outcome);

// The swaps of a whole run chosen by lookahead, at most `mostMoves`; ties between equally good
// swaps are broken with `random`. Ends when a trial wins or loses, or no swap stands.
std::vector<SwapMove> PlayByLookahead(const TrialRunner& trial, Random& random, int mostMoves);

} // namespace qf
