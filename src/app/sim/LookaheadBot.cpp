/*
 * Picks a run's swaps one turn at a time. Each round replays the whole script so far plus one
 * candidate through the trial callback, scores the outcome with TrialValue and keeps the top
 * scorers. The chosen trial's own nextMoves become the next round's candidates, so no extra trial
 * is needed between turns.
 */
#include "app/sim/LookaheadBot.h"

#include "platform/Random.h"

namespace qf {

// The weights trade off rather than rank strictly: 0.05 more progress adds 50, the same as two
// specials at 25 each.
double TrialValue(const TrialOutcome& outcome) {
    if (outcome.won) {
        return 1e9 + outcome.left;
    }
    // A target's whole share outweighs anything else a turn can give; a special piece is worth
    // about what a few pieces of a collection are, since it clears them later.
    return 1000.0 * outcome.progress + 40.0 * outcome.descent + 25.0 * outcome.specialsMade +
           5.0 * outcome.left + 0.01 * outcome.score;
}

std::vector<SwapMove> PlayByLookahead(const TrialRunner& trial, Random& random, int mostMoves) {
    std::vector<SwapMove> chosen;
    TrialOutcome start = trial(chosen);
    std::vector<SwapMove> candidates = start.nextMoves;
    std::vector<SwapMove> script;
    std::vector<std::size_t> best;
    std::vector<TrialOutcome> outcomes;
    while (start.playing && !candidates.empty() && static_cast<int>(chosen.size()) < mostMoves) {
        outcomes.clear();
        best.clear();
        double bestValue = 0.0;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            script = chosen;
            script.push_back(candidates[i]);
            outcomes.push_back(trial(script));
            double value = TrialValue(outcomes.back());
            // The empty check admits the first candidate whatever its value, so the 0.0 start is
            // never compared.
            if (best.empty() || value > bestValue) {
                best.assign(1, i);
                bestValue = value;
            } else if (value == bestValue) {
                best.push_back(i);
            }
        }
        std::size_t pick = best[static_cast<std::size_t>(random.Range(0, static_cast<int>(best.size())))];
        chosen.push_back(candidates[pick]);
        const TrialOutcome& after = outcomes[pick];
        if (!after.playing) {
            break;
        }
        candidates = after.nextMoves;
    }
    return chosen;
}

} // namespace qf
