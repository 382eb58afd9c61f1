/*
 * Checks a game's numbers turn by turn and keeps the first failure as a violation. AfterTurn
 * compares a turn with the marks left by earlier ones and reports through Fail, which the runner
 * also calls for its board checks. Turns must come in play order, as the marks carry over.
 */
#include "app/sim/SettledTurnGuard.h"

namespace qf {

const char* TurnCheckName(TurnCheck check) {
    switch (check) {
    case TurnCheck::OnePiecePerCell:
        return "each cell at most one piece";
    case TurnCheck::PieceAndCellLinked:
        return "piece and cell point at each other";
    case TurnCheck::NoLineOnSettledBoard:
        return "no line of three on a settled board";
    case TurnCheck::CounterNotNegative:
        return "counters never negative";
    case TurnCheck::ScoreNotFalling:
        return "score never falls";
    case TurnCheck::StarsNotFalling:
        return "stars never fall";
    case TurnCheck::BonusPhaseEnds:
        return "the bonus phase ends in victory";
    }
    return "unknown check";
}

void SettledTurnGuard::Fail(int moveIndex, TurnCheck check, std::string detail) {
    if (!violation) {
        violation = InvariantViolation{level, seed, moveIndex, TurnCheckName(check), std::move(detail)};
    }
}

void SettledTurnGuard::AfterTurn(int moveIndex, const SettledTurn& turn) {
    // Counters come first, so when one turn breaks several rules the negative counter is the one
    // reported.
    for (const auto& [name, value] : turn.counters) {
        if (value < 0) {
            Fail(moveIndex, TurnCheck::CounterNotNegative, name + " is " + std::to_string(value));
        }
    }
    if (turn.score < lastScore) {
        Fail(moveIndex, TurnCheck::ScoreNotFalling,
             "score went from " + std::to_string(lastScore) + " to " + std::to_string(turn.score));
    }
    if (turn.stars < lastStars) {
        Fail(moveIndex, TurnCheck::StarsNotFalling,
             "stars went from " + std::to_string(lastStars) + " to " + std::to_string(turn.stars));
    }
    // The marks keep the highest value, not the latest: after 100 and 80, a score of 90 still
    // counts as fallen. They start at 0, so a negative first score fails too.
    lastScore = turn.score > lastScore ? turn.score : lastScore;
    lastStars = turn.stars > lastStars ? turn.stars : lastStars;
}

} // namespace qf
