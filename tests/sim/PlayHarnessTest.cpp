/*
 * Drives the simulator's play command in-process and checks its exit code, error text and the
 * record lines it writes, then checks the record, option and chart code on its own. Play passes
 * the arguments and a runner factory to RunSimCommand; the factory makes either fake runners,
 * whose outcomes the tests can steer by seed, or the real game's. Output goes to files in a
 * temporary folder and is read back as bytes or parsed line by line. The exit codes seen here are
 * 0 for success, 1 for a failed run or replay, 2 for a replay line past the end of the file and 3
 * for a broken invariant.
 */
#include "FakeLevelRunner.h"
#include "app/sim/DifficultyChart.h"
#include "app/sim/PlayOptions.h"
#include "app/sim/RunSeed.h"
#include "app/sim/SimCommand.h"
#include "platform/TempFolder.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace qf {
namespace {

// Binary mode keeps line endings as they were written, so comparing two results compares their
// exact bytes. A file that cannot be opened reads as empty text.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The factory ignores the asset folder and makes a new runner on every call. The broken seed is
// captured by value, so the factory may outlive this call.
LevelRunnerFactory Fake(std::uint64_t brokenSeed = 0) {
    return
        [brokenSeed](const std::filesystem::path&) { return std::make_unique<FakeLevelRunner>(brokenSeed); };
}

// Puts the subcommand name in front, so callers list only its options. Standard output is dropped;
// a caller that needs the records passes --out. When errText is given it is replaced, not appended
// to, so one string can serve several calls.
int Play(std::vector<std::string> args, const LevelRunnerFactory& factory, std::string* errText = nullptr) {
    std::ostringstream out, err;
    args.insert(args.begin(), "play");
    int code = RunSimCommand(args, out, err, factory);
    if (errText) {
        *errText = err.str();
    }
    return code;
}

TEST(PlayHarness, OutputIsTheSameBytesForAnyNumberOfWorkers) {
    TempFolder folder;
    const std::vector<std::string> common = {"--levels", "1-4", "--runs", "7",
                                             "--seed",   "99",  "--bot",  "hint"};
    std::vector<std::string> outs;
    // One worker gives the reference order; three workers may finish runs in another order, yet
    // the file must not show it.
    for (const char* jobs : {"1", "3"}) {
        std::string out = (folder / (std::string("runs") + jobs + ".jsonl")).string();
        std::vector<std::string> args = common;
        args.insert(args.end(), {"--jobs", jobs, "--out", out});
        ASSERT_EQ(Play(args, Fake()), 0);
        outs.push_back(ReadAll(out));
    }
    EXPECT_EQ(outs[0], outs[1]);

    // Lines are in (level, run) order, each seeded from (seed, level, run).
    std::istringstream lines(outs[1]);
    std::string line;
    std::vector<std::uint64_t> seeds;
    while (std::getline(lines, line)) {
        std::string error;
        auto record = ParseRunRecord(line, error);
        ASSERT_TRUE(record) << error;
        seeds.push_back(record->seed);
        EXPECT_EQ(record->bot, BotKind::Hint);
    }
    // Four levels of seven runs each make 28 lines.
    ASSERT_EQ(seeds.size(), 28u);
    for (int level = 1; level <= 4; ++level) {
        for (int run = 0; run < 7; ++run) {
            // Runs count from 0 and levels from 1, so level 3 run 2 is expected at index (3 - 1) *
            // 7 + 2 = 16.
            EXPECT_EQ(seeds[static_cast<std::size_t>((level - 1) * 7 + run)], DeriveRunSeed(99, level, run));
        }
    }
}

TEST(PlayHarness, StopsAtTheFirstViolationInRunOrderForAnyNumberOfWorkers) {
    TempFolder folder;
    // The seed of level 2, run 3 under base seed 5. The fake runner breaks an invariant only when
    // it is given this seed, which places the failure in the middle of the batch.
    const std::uint64_t broken = DeriveRunSeed(5, 2, 3);
    std::vector<std::string> outs;
    for (const char* jobs : {"1", "4"}) {
        std::string out = (folder / (std::string("runs") + jobs)).string();
        std::string err;
        EXPECT_EQ(Play({"--levels", "1-3", "--runs", "6", "--seed", "5", "--jobs", jobs, "--out", out},
                       Fake(broken), &err),
                  3);
        EXPECT_NE(err.find("invariant broken: level 2 seed " + std::to_string(broken) +
                           " move 1: score never falls: score went from 100 to 90"),
                  std::string::npos)
            << err;
        outs.push_back(ReadAll(out));
    }
    // With four workers, runs after the broken one may already be under way or done when it fails.
    // Their lines must not reach the file, or it would differ from the single worker's.
    EXPECT_EQ(outs[0], outs[1]);
    // All six runs of level 1, then runs 0 to 3 of level 2. The broken run is itself written, so
    // that it can be replayed.
    EXPECT_EQ(std::count(outs[0].begin(), outs[0].end(), '\n'), 6 + 4);
}

TEST(PlayHarness, TheGameRunnerPlaysAShippedLevelToItsEndAndItsRunReplays) {
    TempFolder folder;
    std::string err;
    std::string out = (folder / "runs").string();
    EXPECT_EQ(Play({"--assets", QF_DEFAULT_ASSET_DIR, "--levels", "1", "--runs", "2", "--bot", "greedy",
                    "--out", out},
                   MakeGameLevelRunner, &err),
              0)
        << err;
    std::ifstream in(out);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        std::string error;
        auto record = ParseRunRecord(line, error);
        ASSERT_TRUE(record) << error;
        EXPECT_EQ(record->level, 1);
        EXPECT_GT(record->turns, 0);
        // Each turn of the real game must have its move on record, since the replay below has only
        // the recorded moves to go by.
        EXPECT_EQ(record->turns, static_cast<int>(record->moves.size()));
        EXPECT_FALSE(record->violation);
        ++lines;
    }
    EXPECT_EQ(lines, 2);
    // Replays the second record from the file just written; a run that ended differently from its
    // record would give 1 instead of 0.
    EXPECT_EQ(
        Play({"--assets", QF_DEFAULT_ASSET_DIR, "--replay", out, "--line", "2"}, MakeGameLevelRunner, &err),
        0)
        << err;
}

TEST(PlayHarness, ALevelThatCannotStartIsReportedOncePerLevelAndFailsTheCommand) {
    TempFolder folder;
    std::string out = (folder / "runs").string();
    std::string err;
    EXPECT_EQ(Play({"--assets", QF_DEFAULT_ASSET_DIR, "--levels", "999", "--runs", "3", "--jobs", "2",
                    "--out", out},
                   MakeGameLevelRunner, &err),
              1);
    const std::string said = "quillfen-sim play: Level text Levels/999 was not found\n";
    EXPECT_NE(err.find(said), std::string::npos) << err;
    // The first and the last place where the message is found are the same, so it was printed once
    // although three runs on two workers failed.
    EXPECT_EQ(err.find(said), err.rfind(said)) << err;
    std::ifstream in(out);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        std::string error;
        auto record = ParseRunRecord(line, error);
        ASSERT_TRUE(record) << error;
        // Failed runs still get a line each, with the reason in startFailure and no turns, so the
        // file keeps one line per run asked for.
        EXPECT_EQ(record->startFailure, "Level text Levels/999 was not found");
        EXPECT_EQ(record->turns, 0);
        ++lines;
    }
    EXPECT_EQ(lines, 3);
}

TEST(PlayHarness, AWorkerWithoutARunnerFails) {
    std::string err;
    // A worker that cannot make its runner is a failure, never an empty success.
    int made = 0;
    // Only the first call gets a runner and later calls get null, so of the two workers asked for
    // below one is left without. The counter is captured by reference to carry over between calls.
    LevelRunnerFactory onlyFirst = [&](const std::filesystem::path& assets) {
        return made++ == 0 ? Fake()(assets) : nullptr;
    };
    EXPECT_EQ(Play({"--levels", "1-2", "--runs", "3", "--jobs", "2"}, onlyFirst, &err), 1);
    EXPECT_NE(err.find("not built"), std::string::npos) << err;
}

TEST(PlayHarness, ReplayRereadsTheRecordedLine) {
    TempFolder folder;
    FakeLevelRunner runner;
    RunRecord record = runner.Play(4, 1234, BotKind::Random);
    std::string path = (folder / "one.jsonl").string();
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the command reads it. The wanted record is second, so a replay that ignored
    // --line would play the wrong one.
    std::ofstream(path) << ToJsonLine(runner.Play(1, 1, BotKind::Random)) << "\n"
                        << ToJsonLine(record) << "\n";
    EXPECT_EQ(Play({"--replay", path, "--line", "2"}, Fake()), 0);

    record.score += 1;
    // Opening the file again truncates it, so it now holds one line, whose score is one more than
    // the run really gives.
    std::ofstream(path) << ToJsonLine(record) << "\n";
    std::string err;
    EXPECT_EQ(Play({"--replay", path}, Fake(), &err), 1);
    EXPECT_NE(err.find("ended differently"), std::string::npos) << err;
    EXPECT_EQ(Play({"--replay", path, "--line", "3"}, Fake()), 2);
}

TEST(RunRecord, JsonLineRoundTrip) {
    // The broken seed equals the seed played, so the record carries a violation. Level 2 of the
    // fake has a time limit, which brings secondsLeft into the line as well.
    RunRecord record = FakeLevelRunner(77).Play(2, 77, BotKind::Greedy);
    ASSERT_TRUE(record.violation);
    ASSERT_EQ(record.limitKind, MoveAndTimeLimit::TIME);
    // The largest seed does not fit a double exactly, so it survives only if it is written and
    // read as an integer.
    record.seed = UINT64_MAX;
    // A raw quote or newline here would end the JSON string or split the record over two lines;
    // both must be escaped.
    record.violation->detail = "quote \" and\nline";
    record.startFailure = "Level text Levels/2 was not found";
    std::string line = ToJsonLine(record);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.rfind("{\"level\":2,\"seed\":18446744073709551615,\"bot\":\"greedy\",", 0), 0u) << line;
    EXPECT_NE(line.find("\"secondsLeft\":"), std::string::npos);
    std::string error;
    auto back = ParseRunRecord(line, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, record);

    // In turn: no text, JSON that is not an object, missing fields, an unknown bot, and a known
    // bot with the move [1,2,4], which must be refused for its last number.
    for (const char* bad :
         {"", "[1]", "{\"level\":1}",
          "{\"level\":1,\"seed\":1,\"bot\":\"smart\",\"won\":true,\"stars\":1,\"score\":1,"
          "\"movesLeft\":1,\"turns\":1,\"cascadePasses\":1,\"specialsMade\":0,\"reshuffles\":0,"
          "\"moves\":[]}",
          "{\"level\":1,\"seed\":1,\"bot\":\"hint\",\"won\":true,\"stars\":1,\"score\":1,"
          "\"movesLeft\":1,\"turns\":1,\"cascadePasses\":1,\"specialsMade\":0,\"reshuffles\":0,"
          "\"moves\":[[1,2,4]]}"}) {
        EXPECT_FALSE(ParseRunRecord(bad, error)) << bad;
    }
}

TEST(PlayOptions, LevelsAndBadValues) {
    std::vector<int> levels;
    std::string error;
    // The parts overlap and are out of order: 3, then 1 to 2, then 2 again. The result must be
    // sorted and name each level once.
    ASSERT_TRUE(ResolveLevels("3,1-2,2", {}, levels, error));
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3}));
    // "all" is every level text in the folder; a name with a leading zero is not a level.
    ASSERT_TRUE(
        ResolveLevels("all", std::filesystem::path(__FILE__).parent_path() / "broken", levels, error));
    // The list has a gap at 14, so the levels come from the files found and not from a count or a
    // highest number.
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15}));
    for (const char* bad : {"0", "5-2", "x", "-3", ""}) {
        EXPECT_FALSE(ResolveLevels(bad, {}, levels, error)) << bad;
    }
    PlayOptions options;
    // The seed is one more than 64 bits can hold and must be refused instead of wrapping to 0. The
    // fifth case lacks its value, and the last is an option the command does not know.
    for (std::vector<std::string> bad :
         std::vector<std::vector<std::string>>{{"--runs", "0"},
                                               {"--jobs", "-1"},
                                               {"--seed", "18446744073709551616"},
                                               {"--bot", "smart"},
                                               {"--runs"},
                                               {"--colour", "1"}}) {
        EXPECT_FALSE(ParsePlayOptions(bad, options, error)) << bad[0];
    }
    ASSERT_TRUE(ParsePlayOptions({"--seed", "18446744073709551615", "--bot", "random"}, options, error));
    EXPECT_EQ(options.seed, UINT64_MAX);
}

// Just enough XML reading to show the chart is well formed: every tag closes in order and every
// attribute value is quoted. Gives the start tags seen.
std::vector<std::string> ReadXmlTags(const std::string& svg, std::string& error) {
    // open is the stack of elements still waiting for their end tag; tags collects start tags with
    // their attributes, so callers can match on both. On a fault the tags read so far are
    // returned. The error text is set only on a fault and never cleared, so it must be empty on
    // entry.
    std::vector<std::string> open, tags;
    // Starting at the root element skips any XML declaration, which has no end tag and would be
    // left on the stack. Without a root the loop ends at once, with no tags and no error.
    std::size_t pos = svg.find("<svg");
    while ((pos = svg.find('<', pos)) != std::string::npos) {
        std::size_t end = svg.find('>', pos);
        if (end == std::string::npos) {
            error = "unclosed tag";
            return tags;
        }
        std::string tag = svg.substr(pos + 1, end - pos - 1);
        pos = end + 1;
        if (tag[0] == '/') {
            if (open.empty() || open.back() != tag.substr(1)) {
                error = "</" + tag.substr(1) + "> closes " + (open.empty() ? "nothing" : open.back());
                return tags;
            }
            open.pop_back();
            continue;
        }
        bool selfClosing = tag.back() == '/';
        // The name ends at the first space or slash, so both "rect x=..." and "rect/" give "rect",
        // which is what an end tag is compared with.
        std::string name = tag.substr(0, tag.find_first_of(" /"));
        std::size_t quotes = 0;
        for (std::size_t eq = tag.find('='); eq != std::string::npos; eq = tag.find('=', eq + 1)) {
            // An '=' at the very end of the tag reads the string's terminating null, which also
            // counts as unquoted.
            if (tag[eq + 1] != '"') {
                error = "unquoted attribute in <" + name + ">";
                return tags;
            }
        }
        for (char c : tag) {
            quotes += c == '"';
        }
        if (quotes % 2 != 0) {
            error = "unbalanced quotes in <" + name + ">";
            return tags;
        }
        tags.push_back(tag);
        if (!selfClosing) {
            open.push_back(name);
        }
    }
    if (!open.empty()) {
        error = "<" + open.back() + "> is never closed";
    }
    return tags;
}

TEST(DifficultyChart, WellFormedWithOneBarPerLevel) {
    std::vector<RunRecord> records;
    FakeLevelRunner runner;
    for (int level = 1; level <= 45; ++level) {
        for (int run = 0; run < 20; ++run) {
            records.push_back(runner.Play(level, DeriveRunSeed(3, level, run), BotKind::Greedy));
        }
    }
    // The title holds all three characters that must be escaped in XML text; written raw,
    // "<greedy>" would be read as an element that never closes.
    std::string svg = DifficultyChartSvg(Summarise(records), "Win rate <greedy> & more");
    std::string error;
    std::vector<std::string> tags = ReadXmlTags(svg, error);
    ASSERT_EQ(error, "");
    int bars = 0, intervals = 0;
    for (const std::string& tag : tags) {
        // Matching at position 0 makes the class the first attribute of its tag, and each match
        // adds 1. Other rect elements, such as a background, are not counted.
        bars += tag.rfind("rect class=\"bar\"", 0) == 0;
        intervals += tag.rfind("path class=\"interval\"", 0) == 0;
    }
    EXPECT_EQ(bars, 45);
    EXPECT_EQ(intervals, 45);
    EXPECT_NE(svg.find("Win rate &lt;greedy&gt; &amp; more"), std::string::npos);
    EXPECT_NE(svg.find(">100%</text>"), std::string::npos);
    EXPECT_NE(svg.find(">Level</text>"), std::string::npos);
    EXPECT_NE(svg.find(">20% floor</text>"), std::string::npos);
    const auto floor = std::find_if(tags.begin(), tags.end(), [](const std::string& tag) {
        return tag.rfind("line class=\"floor\"", 0) == 0;
    });
    // Stops the test here if the line is missing, because the check below dereferences the
    // iterator.
    ASSERT_NE(floor, tags.end());
    // 300 units of plot from y 50: the 20% line sits 240 units down.
    EXPECT_NE(floor->find("y1=\"290.0\""), std::string::npos) << *floor;
}

} // namespace
} // namespace qf
