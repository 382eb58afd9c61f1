/*
 * Turns a command line into a check of the assets, a batch of runs, a replay or a bench, and its
 * result into an exit code. A batch goes through fixed stages: options, level numbers, one seeded
 * job per run, worker processes, then the JSON lines they give back. Those lines are both the
 * content of the output file and, once parsed, the source of the table, summary and chart. Replay
 * goes the other way, from one stored line to a new run compared with it. Results go to `out` and
 * complaints to `err`, while the progress bar writes straight to standard error.
 */
#include "app/sim/SimCommand.h"

#include "app/sim/DifficultyChart.h"
#include "app/sim/LevelValidator.h"
#include "app/sim/PlayOptions.h"
#include "app/sim/RunFanOut.h"
#include "app/sim/RunSeed.h"
#include "app/sim/RunStats.h"
#include "app/sim/SimBench.h"
#include "platform/Resources.h"

#include <cstdio>
#include <fstream>
#include <ostream>
#include <set>
#include <unistd.h>

namespace qf {

namespace {

const char* kUsage =
    "usage: quillfen-sim validate [--assets DIR]\n"
    "       quillfen-sim play [--assets DIR] [--levels 1|1-30|all] [--runs N] [--seed S]\n"
    "                         [--bot random|hint|greedy|lookahead] [--jobs J] [--out FILE]\n"
    "                         [--summary FILE] [--chart FILE.svg]\n"
    "       quillfen-sim play [--assets DIR] --replay FILE [--line N]\n"
    "       quillfen-sim bench [--level N|FILE.txt] [--seconds S] [--trials K] [--jobs-scaling]\n";

const char* kNotBuilt = "quillfen-sim: level play is not built yet; no run was made\n";

// Starts at index 1 because args still holds the command word. Each fault is one line on `out`;
// exit code 1 means at least one was found, 2 that the options were wrong.
int Validate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::filesystem::path assets = Resources::DefaultRoot();
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--assets" && i + 1 < args.size()) {
            assets = args[++i];
        } else {
            err << "quillfen-sim validate: unknown option " << args[i] << "\n" << kUsage;
            return 2;
        }
    }
    std::vector<ValidationFault> faults = ValidateAssets(assets);
    for (const ValidationFault& fault : faults) {
        out << FormatFault(fault, assets) << "\n";
    }
    return faults.empty() ? 0 : 1;
}

// Replaces what the file held. The stream is closed before it is tested, because a full disk may
// only show when the last buffered bytes are written; a failed open is caught by the same test.
bool WriteFile(const std::string& path, const std::string& text, std::ostream& err) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
        err << "quillfen-sim: cannot write " << path << "\n";
        return false;
    }
    return true;
}

// A bar on standard error, redrawn in place; only when standard error is a terminal, so logs and
// pipes never see it.
class ProgressBar {
public:
    ProgressBar() : shown(::isatty(STDERR_FILENO) == 1) {}
    // Ends the bar's line, so the next message does not start behind it. Nothing is printed if no
    // bar was drawn.
    ~ProgressBar() {
        if (shown && drawn) {
            std::fputs("\n", stderr);
        }
    }

    void Update(std::size_t done, std::size_t total) {
        if (!shown || total == 0) {
            return;
        }
        const std::size_t width = 40;
        // Whole-number division: 50 of 200 runs fill 10 of the 40 places. The early return above
        // keeps a total of 0 away from it.
        std::size_t filled = done * width / total;
        // Skips redraws that would not lengthen the bar: with 1000 runs it grows once every 25.
        // The last update is drawn regardless, so the count ends at the full total.
        if (drawn && filled == lastFilled && done != total) {
            return;
        }
        lastFilled = filled;
        drawn = true;
        std::string bar(filled, '=');
        bar.resize(width, ' ');
        // The carriage return goes back to the start of the line, and the fixed width lets each
        // bar cover the one before.
        std::fprintf(stderr, "\r[%s] %zu/%zu", bar.c_str(), done, total);
        std::fflush(stderr);
    }

private:
    bool shown;
    bool drawn = false;
    std::size_t lastFilled = 0;
};

// Plays one recorded run again. Exit code 0 means the same result, 1 a different one, 2 that there
// was no record or runner to use, and 3 that the replay broke an invariant.
int Replay(const PlayOptions& options, std::ostream& out, std::ostream& err,
           const LevelRunnerFactory& factory) {
    std::ifstream file(options.replay, std::ios::binary);
    if (!file) {
        err << "quillfen-sim: cannot read " << options.replay << "\n";
        return 2;
    }
    std::string line;
    for (int n = 0; n < options.replayLine && std::getline(file, line); ++n) {
    }
    if (!file && line.empty()) {
        err << "quillfen-sim: " << options.replay << " has no line " << options.replayLine << "\n";
        return 2;
    }
    std::string error;
    std::optional<RunRecord> recorded = ParseRunRecord(line, error);
    if (!recorded) {
        err << "quillfen-sim: " << options.replay << ":" << options.replayLine << ": " << error << "\n";
        return 2;
    }
    std::unique_ptr<LevelRunner> runner = factory(options.assets);
    if (!runner) {
        err << kNotBuilt;
        return 2;
    }
    RunRecord replayed = runner->Replay(*recorded);
    out << ToJsonLine(replayed) << "\n";
    // Tested before the comparison, so a replay that breaks an invariant gives 3 whether or not
    // the rest agrees with the record.
    if (replayed.violation) {
        err << FormatViolation(*replayed.violation) << "\n";
        return 3;
    }
    // The recorded violation, if any, is what a replay is made to reproduce. Runs are compared as
    // their lines, the same bytes a reproducible run must give.
    RunRecord expected = *recorded;
    // Past the check above the replay has no violation, so one left in the record would make the
    // lines differ even where all else is equal.
    expected.violation.reset();
    if (ToJsonLine(replayed) != ToJsonLine(expected)) {
        err << "quillfen-sim: the replay of level " << recorded->level << " seed " << recorded->seed
            << " ended differently from its record\n";
        return 1;
    }
    out << "replay matches the record\n";
    return 0;
}

// Needs args to hold at least the command word, which is cut off before parsing; RunSimCommand has
// ruled out an empty list.
int Play(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
         const LevelRunnerFactory& factory) {
    PlayOptions options;
    options.assets = Resources::DefaultRoot();
    std::string error;
    if (!ParsePlayOptions(std::vector<std::string>(args.begin() + 1, args.end()), options, error)) {
        err << "quillfen-sim play: " << error << "\n" << kUsage;
        return 2;
    }
    // A replay takes level, seed and moves from its record, so it leaves before levels are
    // resolved or jobs made.
    if (!options.replay.empty()) {
        return Replay(options, out, err, factory);
    }
    std::vector<int> levels;
    if (!ResolveLevels(options.levels, options.assets, levels, error)) {
        err << "quillfen-sim play: " << error << "\n";
        return 2;
    }
    // Asked once here so a missing game is one clear line, not one per worker.
    if (!factory(options.assets)) {
        err << kNotBuilt;
        return 2;
    }
    std::vector<RunJob> jobs;
    for (int level : levels) {
        // Jobs are listed level by level: levels 1 and 2 with three runs give 1/0, 1/1, 1/2, 2/0,
        // 2/1, 2/2. The seed depends on level and run but not on the place in the list, so adding
        // levels leaves the other games unchanged.
        for (int run = 0; run < options.runs; ++run) {
            jobs.push_back({level, run, DeriveRunSeed(options.seed, level, run)});
        }
    }
    // Buffered output must not be copied into the workers.
    out.flush();
    err.flush();
    std::fflush(nullptr);
    // Declared outside the block so that it outlives the bar, whose destructor must finish its
    // line before errors are written below.
    FanOutResult result;
    {
        ProgressBar bar;
        result = RunJobs(jobs, options.jobs, options.bot, factory, options.assets,
                         [&](std::size_t done, std::size_t total) { bar.Update(done, total); });
    }

    std::string lines;
    std::vector<RunRecord> records;
    for (const std::string& line : result.lines) {
        lines += line + "\n";
        if (auto record = ParseRunRecord(line, error)) {
            records.push_back(std::move(*record));
        }
    }
    // Written before the errors and violations are looked at, so the lines that did come back are
    // kept even when the command then fails.
    if (!options.out.empty() && !WriteFile(options.out, lines, err)) {
        return 1;
    }
    if (!result.error.empty()) {
        err << "quillfen-sim play: " << result.error << "\n";
        return 1;
    }
    // Takes the last parsed record as the violating one, so RunJobs must end its lines with that
    // run. No table, summary or chart is made from such a batch.
    if (result.firstViolation >= 0) {
        err << FormatViolation(*records.back().violation) << "\n";
        return 3;
    }
    // A level that cannot start fails each of its runs the same way: it is said once and left out
    // of the figures, and the command fails.
    std::set<int> unstarted;
    for (const RunRecord& record : records) {
        // The second member of insert's result is true only when the level was new to the set, so
        // 100 failed runs of one level print one message.
        if (!record.startFailure.empty() && unstarted.insert(record.level).second) {
            err << "quillfen-sim play: " << record.startFailure << "\n";
        }
    }
    // Removes by level number, so a level with any failed start loses all its records and gets no
    // row.
    std::erase_if(records, [&](const RunRecord& record) { return unstarted.count(record.level) != 0; });
    std::vector<LevelSummary> summaries = Summarise(records);
    WriteSummaryTable(out, summaries);
    if (!options.summary.empty() && !WriteFile(options.summary, SummaryJson(summaries), err)) {
        return 1;
    }
    std::string title = "Win rate per level: " + std::string(BotKindName(options.bot)) + " bot, " +
                        std::to_string(options.runs) + " runs per level, seed " +
                        std::to_string(options.seed);
    if (!options.chart.empty() && !WriteFile(options.chart, DifficultyChartSvg(summaries, title), err)) {
        return 1;
    }
    // The remaining levels have their table and files by now; the code still tells a script that
    // some level did not start.
    return unstarted.empty() ? 0 : 1;
}

} // namespace

// Picks the command by the first word. Validate and Play receive the list with that word in it,
// RunBenchCommand without it.
int RunSimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  const LevelRunnerFactory& factory) {
    if (args.empty()) {
        err << kUsage;
        return 2;
    }
    if (args[0] == "validate") {
        return Validate(args, out, err);
    }
    if (args[0] == "play") {
        return Play(args, out, err, factory);
    }
    if (args[0] == "bench") {
        // `factory` is not passed on: the bench needs a factory that also accepts resource
        // overrides, and uses its own default.
        return RunBenchCommand(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
    }
    err << "quillfen-sim: unknown command " << args[0] << "\n" << kUsage;
    return 2;
}

} // namespace qf
