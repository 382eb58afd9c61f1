#pragma once
// Per-level statistics of simulated runs: win rate with its 95% Wilson interval, how many runs
// earned each number of stars, and percentiles of what was left of the limit in won runs. Plain
// values owned by the caller.

#include "app/sim/RunRecord.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace qf {

struct Interval {
    double low = 0;
    double high = 1;
};

// The Wilson score interval for `successes` out of `trials` at z = 1.96 (95%); [0, 1] for no trials.
Interval WilsonInterval(int successes, int trials, double z = 1.959963984540054);

// The q-quantile (0..1) by linear interpolation between closest ranks (the usual spreadsheet and
// numpy rule); nothing for no values. Sorts a copy.
std::optional<double> Percentile(std::vector<int> values, double q);

struct LevelSummary {
    int level = 0;
    int runs = 0;
    int wins = 0;
    double winRate = 0;
    Interval winInterval;
    int stars[4] = {0, 0, 0, 0};
    MoveAndTimeLimit limitKind = MoveAndTimeLimit::MOVES;
    // Of won runs; empty when no run was won.
    std::optional<double> left10, left50, left90;
};

// One summary per level, in level order.
std::vector<LevelSummary> Summarise(const std::vector<RunRecord>& records);

// The table printed after a play command, one row per level.
void WriteSummaryTable(std::ostream& out, const std::vector<LevelSummary>& summaries);

// The same as one JSON document: {"levels": [...]}.
std::string SummaryJson(const std::vector<LevelSummary>& summaries);

} // namespace qf
