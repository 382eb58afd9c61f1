#include "app/sim/LookaheadBot.h"

#include "app/sim/LevelRunner.h"
#include "app/sim/RunSeed.h"
#include "platform/Random.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace qf {
namespace {

constexpr SwapMove kLeft{0, 0, SwapDirection::Right};
constexpr SwapMove kMiddle{1, 0, SwapDirection::Down};
constexpr SwapMove kRight{2, 0, SwapDirection::Up};

// A game of three swaps where only `kMiddle` advances the target, by a third each time; the third
// one wins. Every script it is asked to play is kept.
struct ThirdsGame {
    std::vector<std::vector<SwapMove>> asked;

    TrialOutcome operator()(const std::vector<SwapMove>& script) {
        asked.push_back(script);
        TrialOutcome outcome;
        int thirds = static_cast<int>(std::count(script.begin(), script.end(), kMiddle));
        outcome.progress = thirds / 3.0;
        outcome.won = thirds >= 3;
        outcome.playing = !outcome.won && script.size() < 10;
        outcome.left = 10 - static_cast<int>(script.size());
        if (outcome.playing) {
            outcome.nextMoves = {kLeft, kMiddle, kRight};
        }
        return outcome;
    }
};

TEST(LookaheadBot, TriesEverySwapOnTheRunSoFarAndKeepsTheOneThatAdvancesTheTargets) {
    ThirdsGame game;
    Random random(7);
    std::vector<SwapMove> moves = PlayByLookahead(std::ref(game), random, 100);
    EXPECT_EQ(moves, (std::vector<SwapMove>{kMiddle, kMiddle, kMiddle}));
    // The start, then three trials a turn, each the run so far with one swap more.
    ASSERT_EQ(game.asked.size(), 1u + 3 * 3);
    EXPECT_TRUE(game.asked[0].empty());
    EXPECT_EQ(game.asked[4], (std::vector<SwapMove>{kMiddle, kLeft}));
    EXPECT_EQ(game.asked[9], (std::vector<SwapMove>{kMiddle, kMiddle, kRight}));
}

TEST(LookaheadBot, AWinOutweighsAnyProgressAndSpecialsAndMovesLeftBreakTies) {
    TrialOutcome win;
    win.won = true;
    TrialOutcome nearly;
    nearly.progress = 1.99;
    nearly.specialsMade = 40;
    nearly.score = 90000;
    EXPECT_GT(TrialValue(win), TrialValue(nearly));
    TrialOutcome plain, special = plain, slower = plain;
    special.specialsMade = 1;
    slower.left = -1;
    EXPECT_GT(TrialValue(special), TrialValue(plain));
    EXPECT_LT(TrialValue(slower), TrialValue(plain));
    TrialOutcome lower = plain;
    lower.descent = 0.5;
    EXPECT_GT(TrialValue(lower), TrialValue(plain));
}

TEST(LookaheadBot, StopsAtTheMostMovesAndWhenNoSwapStands) {
    ThirdsGame game;
    Random random(7);
    EXPECT_EQ(PlayByLookahead(std::ref(game), random, 2).size(), 2u);
    auto stuck = [](const std::vector<SwapMove>&) {
        TrialOutcome outcome;
        outcome.playing = true;
        return outcome;
    };
    EXPECT_TRUE(PlayByLookahead(stuck, random, 100).empty());
}

// The real game: the bot's run wins a level the greedy bot loses from the same seed, and its record
// replays to the same line.
TEST(LookaheadBot, WinsOnTheRealBoardAndItsRunReplaysAsRecorded) {
    std::unique_ptr<LevelRunner> runner = MakeGameLevelRunner(QF_DEFAULT_ASSET_DIR);
    ASSERT_TRUE(runner);
    const int level = 4;
    std::uint64_t seed = 0;
    for (int run = 0; run < 100 && seed == 0; ++run) {
        std::uint64_t candidate = DeriveRunSeed(1, level, run);
        if (!runner->Play(level, candidate, BotKind::Greedy).won) {
            seed = candidate;
        }
    }
    ASSERT_NE(seed, 0u) << "the greedy bot lost no run";
    RunRecord record = runner->Play(level, seed, BotKind::Lookahead);
    EXPECT_TRUE(record.won);
    EXPECT_FALSE(record.violation);
    EXPECT_EQ(record.bot, BotKind::Lookahead);
    EXPECT_EQ(static_cast<int>(record.moves.size()), record.turns);
    EXPECT_EQ(runner->Replay(record), record);
}

} // namespace
} // namespace qf
