// `quillfen-sim bench` with a made-up runner: what it counts, what it plays and what it refuses.

#include "app/sim/SimBench.h"

#include "FakeLevelRunner.h"

#include <gtest/gtest.h>
#include <sstream>

namespace qf {
namespace {

// Plays every level in exactly 30 moves and remembers what it was asked to play.
class CountingRunner : public FakeLevelRunner {
public:
    // The vector is held by reference because the command receives the runner as a unique_ptr; the
    // calls it records have to outlive it for the test to read them.
    explicit CountingRunner(std::vector<int>& levels) : levels(levels) {}
    RunRecord Play(int level, std::uint64_t seed, BotKind bot) override {
        levels.push_back(level);
        RunRecord record = FakeLevelRunner::Play(level, seed, bot);
        // A fixed move count makes the printed total predictable: 5 runs of 30 moves must be
        // reported as 150.
        record.turns = 30;
        return record;
    }

private:
    std::vector<int>& levels;
};

struct Bench {
    std::vector<int> levels;
    ResourceOverrides overrides;
    std::string out;
    std::string err;

    // Runs the command against string streams and returns its exit code. The factory ignores the
    // path and stores the overrides it is given, so after several factory calls `overrides` holds
    // those of the latest one.
    int Run(const std::vector<std::string>& args) {
        std::ostringstream outText, errText;
        int code = RunBenchCommand(args, outText, errText,
                                   [&](const std::filesystem::path&, ResourceOverrides given) {
                                       overrides = std::move(given);
                                       return std::make_unique<CountingRunner>(levels);
                                   });
        out = outText.str();
        err = errText.str();
        return code;
    }
};

TEST(SimBench, PlaysTheBenchLevelAndCountsItsMovesAndLevels) {
    Bench bench;
    ASSERT_EQ(bench.Run({"--runs", "5"}), 0) << bench.err;
    EXPECT_NE(bench.out.find("one core: 5 levels, 150 moves"), std::string::npos) << bench.out;
    // Parentheses, not braces: this is five elements of value 900, one per run, rather than the
    // two elements 5 and 900.
    EXPECT_EQ(bench.levels, std::vector<int>(5, 900));
    // The bench level and its target list are laid over the assets under its number.
    ASSERT_EQ(bench.overrides.size(), 2u);
    EXPECT_EQ(bench.overrides[0].first, "Levels/900");
    EXPECT_NE(bench.overrides[0].second.find("SIZE 9/9"), std::string::npos);
    EXPECT_NE(bench.overrides[0].second.find("COLOR LIMIT 6"), std::string::npos);
    EXPECT_NE(bench.overrides[0].second.find("LIMIT 0/30"), std::string::npos);
    EXPECT_EQ(bench.overrides[1].first, "Quillfen_Targets/Level900");
}

TEST(SimBench, TrialsPlayTheSameRunsAndEndWithTheirMedian) {
    std::vector<std::uint64_t> seeds;
    // A local class cannot use the local variables of the test around it, so the seed list is
    // passed in by reference.
    class SeedRunner : public FakeLevelRunner {
    public:
        explicit SeedRunner(std::vector<std::uint64_t>& seeds) : seeds(seeds) {}
        RunRecord Play(int level, std::uint64_t seed, BotKind bot) override {
            seeds.push_back(seed);
            RunRecord record = FakeLevelRunner::Play(level, seed, bot);
            record.turns = 30;
            return record;
        }
        std::vector<std::uint64_t>& seeds;
    };
    std::ostringstream out, err;
    ASSERT_EQ(RunBenchCommand({"--runs", "2", "--trials", "3"}, out, err,
                              [&](const std::filesystem::path&, ResourceOverrides) {
                                  return std::make_unique<SeedRunner>(seeds);
                              }),
              0)
        << err.str();
    // Two runs in each of three trials give six seeds; the ranges [0,2), [2,4) and [4,6) below are
    // the trials in playing order.
    ASSERT_EQ(seeds.size(), 6u);
    EXPECT_EQ(std::vector<std::uint64_t>(seeds.begin(), seeds.begin() + 2),
              std::vector<std::uint64_t>(seeds.begin() + 2, seeds.begin() + 4));
    EXPECT_EQ(std::vector<std::uint64_t>(seeds.begin(), seeds.begin() + 2),
              std::vector<std::uint64_t>(seeds.begin() + 4, seeds.end()));
    // Without this, a bench that used one constant seed for everything would also pass the two
    // comparisons above.
    EXPECT_NE(seeds[0], seeds[1]);
    const std::string text = out.str();
    std::size_t lines = 0;
    // The search resumes one character after the last match, so the same line is not found twice;
    // three trials must give three result lines.
    for (std::size_t at = text.find("one core: 2 levels, 60 moves"); at != std::string::npos;
         at = text.find("one core: 2 levels, 60 moves", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 3u) << text;
    EXPECT_NE(text.find("3 trials: median "), std::string::npos) << text;
}

TEST(SimBench, AShippedLevelIsPlayedByNumberWithNothingLaidOver) {
    Bench bench;
    ASSERT_EQ(bench.Run({"--level", "3", "--runs", "2"}), 0) << bench.err;
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(bench.levels, (std::vector<int>{3, 3}));
    EXPECT_TRUE(bench.overrides.empty());
}

TEST(SimBench, ScalingRunsEveryWorkerCountWithAShareOfRunsEach) {
    Bench bench;
    ASSERT_EQ(bench.Run({"--runs", "3", "--jobs-scaling", "--most-jobs", "2"}), 0) << bench.err;
    // The leading newline ties the match to the start of a row, so a 1 inside some other figure
    // does not count. Rows 1 and 2 must be there and row 3 must not, since --most-jobs is 2.
    EXPECT_NE(bench.out.find("\n   1 "), std::string::npos) << bench.out;
    EXPECT_NE(bench.out.find("\n   2 "), std::string::npos) << bench.out;
    EXPECT_EQ(bench.out.find("\n   3 "), std::string::npos) << bench.out;
}

// A refusal means exit code 2, the usage text on the error stream and no Play call. The cases
// cover zero and non-numeric values, an unknown bot, a missing level file, an unknown option and
// an option without its value.
TEST(SimBench, BadOptionsAreRefusedBeforeAnythingRuns) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--seconds", "0"},
             {"--seconds", "fast"},
             {"--runs", "0"},
             {"--trials", "0"},
             {"--bot", "clever"},
             {"--level", "/nonexistent/level.txt"},
             {"--frobnicate", "1"},
             {"--runs"},
         }) {
        // A new Bench per case, so levels or error text from an earlier case cannot affect this
        // one.
        Bench bench;
        EXPECT_EQ(bench.Run(args), 2) << args[0];
        EXPECT_TRUE(bench.levels.empty()) << args[0];
        EXPECT_NE(bench.err.find("usage: quillfen-sim bench"), std::string::npos) << args[0];
    }
}

} // namespace
} // namespace qf
