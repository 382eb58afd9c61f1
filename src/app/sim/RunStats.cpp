/*
 * Condenses run records into one summary per level and renders the summaries as a text table or as
 * JSON. Summarise groups the records, counts wins and stars, and calls WilsonInterval and
 * Percentile for the derived figures. Both writers take the finished summaries and compute no
 * statistics of their own, so the two outputs agree except for rounding and scale.
 */
#include "app/sim/RunStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>

namespace qf {

Interval WilsonInterval(int successes, int trials, double z) {
    // Avoids dividing by zero; with no evidence the rate could be anything.
    if (trials <= 0) {
        return {0, 1};
    }
    const double n = trials;
    const double p = successes / n;
    const double z2 = z * z;
    // The centre is pulled from p towards one half, more strongly for few trials. 5 wins of 10
    // give about 0.24 to 0.76; 0 of 10 give about 0 to 0.28, where p alone would suggest no
    // spread.
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    // With no successes or nothing but successes a bound falls on 0 or 1, and rounding could push
    // it just past.
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

std::optional<double> Percentile(std::vector<int> values, double q) {
    // Must come before the rank is computed, since size() - 1 would wrap around for an empty list.
    if (values.empty()) {
        return std::nullopt;
    }
    std::sort(values.begin(), values.end());
    // The rank is a fractional position in the sorted list. For 10, 20, 30, 40 and q 0.1 it is
    // 0.3, giving 10 + 10 * 0.3 = 13; q 0.5 gives 1.5 and so 25.
    const double rank = std::clamp(q, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    // At q = 1, or with a single value, there is no neighbour above, so the last value stands in
    // for it.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    const double fraction = rank - static_cast<double>(below);
    return values[below] + (values[above] - values[below]) * fraction;
}

std::vector<LevelSummary> Summarise(const std::vector<RunRecord>& records) {
    // Holds pointers into `records`, which stay valid as the vector is not changed here. The map's
    // key order gives the level order of the result, and a level has an entry only if it has a
    // run, so the divisor below is not zero.
    std::map<int, std::vector<const RunRecord*>> byLevel;
    for (const RunRecord& record : records) {
        byLevel[record.level].push_back(&record);
    }
    std::vector<LevelSummary> summaries;
    for (const auto& [level, runs] : byLevel) {
        LevelSummary summary;
        summary.level = level;
        summary.runs = static_cast<int>(runs.size());
        // Taken from the first run, on the assumption that the runs of one level share a limit
        // kind.
        summary.limitKind = runs.front()->limitKind;
        std::vector<int> left;
        for (const RunRecord* run : runs) {
            // The clamp keeps the index inside the four counters; 4 stars would count as 3.
            summary.stars[std::clamp(run->stars, 0, 3)]++;
            if (run->won) {
                ++summary.wins;
                // Lost runs are left out, so the percentiles tell how close the wins were.
                left.push_back(run->left);
            }
        }
        summary.winRate = static_cast<double>(summary.wins) / summary.runs;
        summary.winInterval = WilsonInterval(summary.wins, summary.runs);
        summary.left10 = Percentile(left, 0.1);
        summary.left50 = Percentile(left, 0.5);
        summary.left90 = Percentile(left, 0.9);
        summaries.push_back(summary);
    }
    return summaries;
}

namespace {

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string OrDash(const std::optional<double>& value) {
    return value ? Fixed(*value, 1) : "-";
}

} // namespace

void WriteSummaryTable(std::ostream& out, const std::vector<LevelSummary>& summaries) {
    char row[200];
    // The widths here must match those of the data row below, or the headings drift off their
    // columns.
    std::snprintf(row, sizeof row, "%5s %5s %5s %6s %15s %19s %5s %17s\n", "level", "runs", "wins", "win%",
                  "95% interval", "stars 0/1/2/3", "left", "p10/p50/p90");
    out << row;
    for (const LevelSummary& s : summaries) {
        std::string interval = Fixed(100 * s.winInterval.low, 1) + "-" + Fixed(100 * s.winInterval.high, 1);
        std::string stars = std::to_string(s.stars[0]) + "/" + std::to_string(s.stars[1]) + "/" +
                            std::to_string(s.stars[2]) + "/" + std::to_string(s.stars[3]);
        std::string left = OrDash(s.left10) + "/" + OrDash(s.left50) + "/" + OrDash(s.left90);
        // The temporary string from Fixed lives until the call has ended, so its c_str() is valid
        // throughout.
        std::snprintf(row, sizeof row, "%5d %5d %5d %6s %15s %19s %5s %17s\n", s.level, s.runs, s.wins,
                      Fixed(100 * s.winRate, 1).c_str(), interval.c_str(), stars.c_str(),
                      s.limitKind == MoveAndTimeLimit::TIME ? "secs" : "moves", left.c_str());
        out << row;
    }
}

// Rates are written as fractions at full precision, where the table shows rounded percentages.
std::string SummaryJson(const std::vector<LevelSummary>& summaries) {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    auto orNull = [](const std::optional<double>& value) {
        // A default-made JSON value is null, so the percentile keys are there even for a level
        // without wins.
        return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
    };
    for (const LevelSummary& s : summaries) {
        nlohmann::ordered_json level;
        level["level"] = s.level;
        level["runs"] = s.runs;
        level["wins"] = s.wins;
        level["winRate"] = s.winRate;
        level["winLow"] = s.winInterval.low;
        level["winHigh"] = s.winInterval.high;
        level["stars"] = {s.stars[0], s.stars[1], s.stars[2], s.stars[3]};
        level["left"] = s.limitKind == MoveAndTimeLimit::TIME ? "secondsLeft" : "movesLeft";
        level["left10"] = orNull(s.left10);
        level["left50"] = orNull(s.left50);
        level["left90"] = orNull(s.left90);
        levels.push_back(std::move(level));
    }
    nlohmann::ordered_json document;
    document["levels"] = std::move(levels);
    return document.dump(2) + "\n";
}

} // namespace qf
