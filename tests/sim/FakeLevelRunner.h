#pragma once
// A runner for tests only: it makes up each record from the seed alone, so any process that runs
// the same (level, seed) writes the same line. It can be told to break an invariant on one seed.

#include "app/sim/LevelRunner.h"
#include "app/sim/SettledTurnGuard.h"
#include "platform/Random.h"

namespace qf {

class FakeLevelRunner : public LevelRunner {
public:
    explicit FakeLevelRunner(std::uint64_t brokenSeed = 0) : brokenSeed(brokenSeed) {}

    RunRecord Play(int level, std::uint64_t seed, BotKind bot) override {
        Random rng(seed);
        RunRecord record;
        record.level = level;
        record.seed = seed;
        record.bot = bot;
        record.limitKind = level % 2 == 0 ? MoveAndTimeLimit::TIME : MoveAndTimeLimit::MOVES;
        record.won = rng.Range(0, 3) != 0;
        record.stars = record.won ? rng.Range(1, 4) : 0;
        record.score = rng.Range(0, 9000);
        record.left = record.won ? rng.Range(0, 20) : 0;
        record.turns = rng.Range(1, 40);
        record.cascadePasses = rng.Range(record.turns, 2 * record.turns);
        record.specialsMade = rng.Range(0, 10);
        record.reshuffles = rng.Range(0, 2);
        for (int i = rng.Range(1, 6); i > 0; --i) {
            record.moves.push_back(
                {rng.Range(0, 9), rng.Range(0, 9), static_cast<SwapDirection>(rng.Range(0, 4))});
        }
        if (seed == brokenSeed) {
            SettledTurnGuard guard(level, seed);
            guard.AfterTurn(0, {100, 1, {{"movesLeft", 3}}});
            guard.AfterTurn(1, {90, 1, {{"movesLeft", 2}}});
            record.violation = guard.Violation();
        }
        return record;
    }

    RunRecord Replay(const RunRecord& recorded) override {
        RunRecord record = Play(recorded.level, recorded.seed, recorded.bot);
        record.moves = recorded.moves;
        return record;
    }

private:
    std::uint64_t brokenSeed;
};

} // namespace qf
