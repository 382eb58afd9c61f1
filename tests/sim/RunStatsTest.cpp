/*
 * Checks the run statistics against small cases whose results can be worked out by hand. The win
 * rate interval and the percentiles are tested as plain functions; the summary is then built from
 * a few records made in place, and its table and JSON forms are checked from the same result.
 */
#include "app/sim/RunStats.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace qf {
namespace {

TEST(RunStats, WilsonIntervalMatchesHandComputedValues) {
    // Worked by hand from the Wilson formula with z = 1.96.
    const struct {
        int wins, runs;
        double low, high;
    } cases[] = {
        {8, 10, 0.4902, 0.9433},   {0, 10, 0.0, 0.2775}, {10, 10, 0.7225, 1.0},
        {50, 100, 0.4038, 0.5962}, {1, 1, 0.2065, 1.0},
    };
    // The expected bounds are rounded to four decimals, so the tolerance is wider than that
    // rounding.
    for (const auto& c : cases) {
        Interval interval = WilsonInterval(c.wins, c.runs);
        EXPECT_NEAR(interval.low, c.low, 5e-4) << c.wins << "/" << c.runs;
        EXPECT_NEAR(interval.high, c.high, 5e-4) << c.wins << "/" << c.runs;
    }
    // With no runs there is nothing to divide by, and the interval is the whole range from 0 to 1.
    Interval none = WilsonInterval(0, 0);
    EXPECT_EQ(none.low, 0.0);
    EXPECT_EQ(none.high, 1.0);
}

TEST(RunStats, PercentilesInterpolateBetweenRanks) {
    // The input need not be sorted. The rank is p times (n - 1): 0.5 * 3 = 1.5 lies halfway
    // between 2 and 3, and 0.9 * 3 = 2.7 gives 3.7.
    EXPECT_DOUBLE_EQ(*Percentile({4, 1, 3, 2}, 0.5), 2.5);
    EXPECT_DOUBLE_EQ(*Percentile({4, 1, 3, 2}, 0.1), 1.3);
    EXPECT_DOUBLE_EQ(*Percentile({4, 1, 3, 2}, 0.9), 3.7);
    EXPECT_DOUBLE_EQ(*Percentile({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 0.9), 90.0);
    EXPECT_DOUBLE_EQ(*Percentile({7}, 0.1), 7.0);
    // An empty list has no percentile, so the result holds no value instead of a zero.
    EXPECT_FALSE(Percentile({}, 0.5));
}

TEST(RunStats, SummaryCountsWinsStarsAndWhatWonRunsLeft) {
    std::vector<RunRecord> records;
    auto add = [&](int level, bool won, int stars, int left) {
        RunRecord r;
        r.level = level;
        r.won = won;
        r.stars = stars;
        r.left = left;
        records.push_back(r);
    };
    // Levels are added out of order, yet the summaries must come back by rising level.
    add(2, true, 3, 10);
    add(1, false, 0, 0);
    add(2, false, 0, 0);
    add(2, true, 1, 2);
    add(1, false, 0, 0);
    std::vector<LevelSummary> summaries = Summarise(records);
    ASSERT_EQ(summaries.size(), 2u);
    EXPECT_EQ(summaries[0].level, 1);
    EXPECT_EQ(summaries[0].wins, 0);
    // Level 1 was never won, so it has no median of what was left.
    EXPECT_FALSE(summaries[0].left50);
    const LevelSummary& two = summaries[1];
    EXPECT_EQ(two.runs, 3);
    EXPECT_EQ(two.wins, 2);
    EXPECT_NEAR(two.winRate, 2.0 / 3, 1e-12);
    // Index 0 counts the lost run, so the star counts add up to all runs of the level.
    EXPECT_EQ(two.stars[0], 1);
    EXPECT_EQ(two.stars[1], 1);
    EXPECT_EQ(two.stars[3], 1);
    // Lost runs leave nothing and would drag the percentiles to zero, so only won runs count.
    EXPECT_DOUBLE_EQ(*two.left50, 6.0);

    std::ostringstream table;
    WriteSummaryTable(table, summaries);
    EXPECT_NE(table.str().find("66.7"), std::string::npos) << table.str();
    nlohmann::json json = nlohmann::json::parse(SummaryJson(summaries));
    EXPECT_EQ(json["levels"][1]["wins"], 2);
    // A missing percentile stays in the JSON as null, so readers can tell it from a zero.
    EXPECT_TRUE(json["levels"][0]["left50"].is_null());
}

} // namespace
} // namespace qf
