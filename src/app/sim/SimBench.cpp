/*
 * Measures how fast levels are played and prints the rates as text. The options settle a level,
 * either a number from the assets or a text file laid over them, and the factory makes a runner
 * for it. Trials then play whole levels in this process against its CPU clock, and the first
 * trial's level count sets the load for the optional scaling table. That table hands job lists to
 * worker processes and divides the moves and levels in their JSON lines by wall time. A given run
 * index has the same seed in every trial and table row.
 */
#include "app/sim/SimBench.h"

#include "app/sim/OptionWalk.h"
#include "app/sim/RunFanOut.h"
#include "app/sim/RunSeed.h"
#include "level/LevelTextTokens.h"
#include "platform/Resources.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <ostream>
#include <sstream>
#include <unistd.h>

namespace qf {

namespace {

// The bench level is played under a number no shipped level uses.
constexpr int kBenchLevel = 900;

struct BenchOptions {
    std::filesystem::path assets = Resources::DefaultRoot();
    // A level number of the assets, or a level text whose target list sits beside it (.json).
    std::string level = QF_BENCH_LEVEL_FILE;
    // The clock is read only after a whole level, so a measurement ends somewhat past this figure.
    double seconds = 2.0;
    int runs = 0;   // when set, exactly this many levels instead of `seconds` of CPU time
    int trials = 1; // one-core measurements of the same runs, for the spread a busy machine gives
    std::uint64_t seed = 1;
    BotKind bot = BotKind::Random;
    bool jobsScaling = false;
    int mostJobs = 0; // 0: the number of cores
};

// CPU time of this process alone: waiting does not count, and neither does the work of worker
// processes, so the scaling table needs WallSeconds instead.
double CpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The clock's zero point is arbitrary, so only the difference of two readings means anything;
// changes to the system's date do not disturb it.
double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Gives nothing when the file cannot be opened; an empty file gives an empty text, which callers
// must tell apart from a missing one.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The lambda stores one option and answers whether it was taken, had a bad value or is unknown.
// Options not named keep the defaults of BenchOptions.
bool ParseBenchOptions(const std::vector<std::string>& args, BenchOptions& options, std::string& error) {
    auto take = [&](const std::string& name, const std::string& value) {
        bool ok = true;
        if (name == "--jobs-scaling") {
            options.jobsScaling = true;
        } else if (name == "--assets") {
            options.assets = value;
        } else if (name == "--level") {
            options.level = value;
        } else if (name == "--seconds") {
            char* end = nullptr;
            options.seconds = std::strtod(value.c_str(), &end);
            // Refuses text without a number and text with a tail: for "2s" the parse stops at the
            // s, which is not the end. NaN fails the comparison with 0 and infinity the one with
            // 3600, so the timed loop gets a finite bound.
            ok = end != value.c_str() && *end == '\0' && options.seconds > 0.0 && options.seconds <= 3600.0;
        } else if (name == "--runs") {
            ok = ParseCount(value, 1, options.runs);
        } else if (name == "--trials") {
            ok = ParseCount(value, 1, options.trials) && options.trials <= 100;
        } else if (name == "--seed") {
            ok = ParseSeed(value, options.seed);
        } else if (name == "--bot") {
            ok = ParseBot(value, options.bot);
        } else if (name == "--most-jobs") {
            ok = ParseCount(value, 1, options.mostJobs);
        } else {
            return OptionUse::Unknown;
        }
        return ok ? OptionUse::Taken : OptionUse::Invalid;
    };
    return WalkOptions(args, {"--jobs-scaling"}, take, error);
}

// The level to play and the texts to lay over the assets for it.
bool ResolveBenchLevel(const BenchOptions& options, int& level, ResourceOverrides& overrides,
                       std::string& error) {
    // "7" plays level 7 of the assets and leaves the overrides empty. "0" or a negative number is
    // not a level and is tried as a file name below.
    if (auto number = ParseDecimalInteger(options.level); number && *number >= 1) {
        level = *number;
        return true;
    }
    std::filesystem::path text = options.level;
    std::filesystem::path targets = std::filesystem::path(text).replace_extension(".json");
    auto levelText = ReadFile(text);
    auto targetText = ReadFile(targets);
    if (!levelText || !targetText) {
        // When both files are missing, the level text is the one named.
        error = "cannot read " + (levelText ? targets : text).string();
        return false;
    }
    level = kBenchLevel;
    // Both names carry the number handed back in `level`; if they differed from it, the runner
    // would be asked for a level these texts do not belong to.
    overrides.emplace_back("Levels/" + std::to_string(level), *levelText);
    overrides.emplace_back("Quillfen_Targets/Level" + std::to_string(level), *targetText);
    return true;
}

// MovesPerSecond divides by `seconds`, so it is for tallies whose time has been filled in. The
// scaling table's totals leave it at 0 and are divided by wall time directly.
struct Tally {
    long long moves = 0;
    long long levels = 0;
    double seconds = 0.0;
    double MovesPerSecond() const { return static_cast<double>(moves) / seconds; }
};

void Count(Tally& tally, const RunRecord& record) {
    tally.moves += record.turns;
    tally.levels += 1;
}

} // namespace

int RunBenchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const BenchRunnerFactory& factory) {
    BenchOptions options;
    std::string error;
    int level = 0;
    ResourceOverrides overrides;
    // Parsing comes first because resolving reads the parsed level; the two share `error`, and the
    // first failure skips the rest.
    if (!ParseBenchOptions(args, options, error) || !ResolveBenchLevel(options, level, overrides, error)) {
        err << "quillfen-sim bench: " << error << "\n"
            << "usage: quillfen-sim bench [--assets DIR] [--level N|FILE.txt] [--seconds S | --runs N]\n"
               "                          [--trials K] [--seed S] [--bot random|hint|greedy|lookahead]\n"
               "                          [--jobs-scaling] [--most-jobs J]\n";
        return 2;
    }
    std::unique_ptr<LevelRunner> runner = factory(options.assets, overrides);
    if (!runner) {
        err << "quillfen-sim bench: level play is not built\n";
        return 2;
    }

    // One core: whole levels in this process until the CPU time is spent. Every trial plays the
    // same runs from the first seed on, so trials differ only in what the machine gave them.
    std::vector<Tally> trials;
    for (int trial = 0; trial < options.trials; ++trial) {
        Tally one;
        double start = CpuSeconds();
        int run = 0;
        // A run count, when set, takes the place of the time limit. Otherwise at least one level
        // is played, as the elapsed time starts at 0 and the limit is above it.
        while (options.runs > 0 ? run < options.runs : one.seconds < options.seconds) {
            RunRecord record = runner->Play(level, DeriveRunSeed(options.seed, level, run++), options.bot);
            // A run without a single turn would add a level but no moves to the rates, so it ends
            // the command with exit code 1.
            if (record.turns == 0) {
                err << "quillfen-sim bench: level " << level << " could not be played\n";
                return 1;
            }
            Count(one, record);
            // Measured from the start of the trial, not summed per level, so the time spent
            // between levels is included.
            one.seconds = CpuSeconds() - start;
        }
        trials.push_back(one);
    }
    out << "level " << options.level << ", bot " << BotKindName(options.bot) << ", seed " << options.seed
        << "\n";
    char line[160];
    for (const Tally& one : trials) {
        std::snprintf(line, sizeof line,
                      "one core: %lld levels, %lld moves in %.2f s CPU: %.0f moves/s, %.1f levels/s\n",
                      one.levels, one.moves, one.seconds, one.MovesPerSecond(),
                      static_cast<double>(one.levels) / one.seconds);
        out << line;
    }
    if (trials.size() > 1) {
        std::vector<double> rates;
        for (const Tally& one : trials) {
            rates.push_back(one.MovesPerSecond());
        }
        std::sort(rates.begin(), rates.end());
        const std::size_t n = rates.size();
        // The rates are sorted, so the middle is the median: of 5 trials it is rates[2], of 4 the
        // mean of rates[1] and rates[2]. The sort also puts the slowest in front and the fastest
        // at the back.
        const double median = n % 2 == 1 ? rates[n / 2] : (rates[n / 2 - 1] + rates[n / 2]) / 2.0;
        std::snprintf(line, sizeof line, "%zu trials: median %.0f moves/s, slowest %.0f, fastest %.0f\n", n,
                      median, rates.front(), rates.back());
        out << line;
    }
    const Tally& one = trials.front();
    if (!options.jobsScaling) {
        return 0;
    }

    // Every worker count gets about `seconds` of wall time: as many runs per worker as one core
    // played in that time.
    const int cores = static_cast<int>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
    const int most = options.mostJobs > 0 ? options.mostJobs : cores;
    // With --runs this is that run count; otherwise it is the number of levels the first trial
    // finished in its CPU time.
    const auto perWorker = std::max<long long>(1, one.levels);
    LevelRunnerFactory workerFactory = [&](const std::filesystem::path& assets) {
        return factory(assets, overrides);
    };
    out << "jobs  moves/s  levels/s  vs 1 job\n";
    double firstRate = 0.0;
    for (int jobs = 1; jobs <= most; ++jobs) {
        std::vector<RunJob> list;
        // The load grows with the workers: 50 levels per worker make 50 runs for one job and 200
        // for four. Indices start at 0 on each row, so a longer list begins with the same runs as
        // a shorter one.
        for (long long r = 0; r < perWorker * jobs; ++r) {
            int index = static_cast<int>(r);
            list.push_back({level, index, DeriveRunSeed(options.seed, level, index)});
        }
        // Text still in a buffer would be copied into the workers and could be printed again, so
        // both the stream and the C buffers are emptied before each row.
        out.flush();
        std::fflush(nullptr);
        double began = WallSeconds();
        FanOutResult result = RunJobs(list, jobs, options.bot, workerFactory, options.assets);
        // Covers the whole RunJobs call, so the cost of starting workers and collecting their
        // lines lowers the rate.
        double wall = WallSeconds() - began;
        if (!result.error.empty()) {
            err << "quillfen-sim bench: " << result.error << "\n";
            return 1;
        }
        Tally total;
        for (const std::string& text : result.lines) {
            // A line that does not parse adds neither moves nor a level.
            if (auto record = ParseRunRecord(text, error)) {
                Count(total, *record);
            }
        }
        double rate = static_cast<double>(total.moves) / wall;
        // Kept from the first row as the base of the last column: 1000 moves/s with one job and
        // 3600 with four print 1.00x and 3.60x.
        firstRate = jobs == 1 ? rate : firstRate;
        std::snprintf(line, sizeof line, "%4d  %7.0f  %8.1f  %7.2fx\n", jobs, rate,
                      static_cast<double>(total.levels) / wall, rate / firstRate);
        out << line;
    }
    return 0;
}

} // namespace qf
