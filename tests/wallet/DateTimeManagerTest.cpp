/*
 * Checks the functions that say whether a day, an hour or a minute has gone by since a moment kept
 * as text under a preference key. A settable clock is installed, so the ages are exact. Asking can
 * rewrite the key: a passed period leaves the integer 0, a moment in the future becomes the
 * present one, and a moment still within its period stays. Keys without a readable moment count as
 * passed, so bad data cannot keep a limit closed.
 */
#include "wallet/DateTimeManager.h"

#include "platform/Log.h"
#include "platform/PrefStore.h"

#include <functional>
#include <gtest/gtest.h>

namespace qf {
namespace {

class DateTimeManagerTest : public ::testing::Test {
protected:
    // A negative argument gives a moment ahead of the clock.
    DateTime SecondsAgo(std::int64_t seconds) const { return clock.Now().AddSeconds(-seconds); }

    PrefStore store = PrefStore::InMemory();
    ManualCalendarClock clock{DateTime{2026, 3, 10, 9, 0, 0}};
    // Declared after the clock it refers to, so it is built later and destroyed first.
    ScopedCalendarClock installed{clock};
};

using PeriodTest = std::function<bool(PrefStore&, std::string_view)>;

struct PeriodCase {
    const char* name;
    PeriodTest test;
    std::int64_t savedSecondsAgo;
    bool expectedPassed;
};

TEST_F(DateTimeManagerTest, PeriodTestsReadOnlyTheirOwnPartAndResetThePassedKey) {
    const PeriodTest day = &DateTimeManager::IsDayPassed;
    const PeriodTest hour = &DateTimeManager::IsHourPassed;
    const PeriodTest minute = &DateTimeManager::IsMinutesPassed;
    // Each test looks at one part of the elapsed time, not at the total: 88200 seconds are 1 day,
    // 0 hours and 30 minutes, so the hour test fails though more than 24 hours went by.
    const PeriodCase cases[] = {
        {"1 day 30 minutes, hours part 0", hour, 86400 + 1800, false},
        {"2 hours, minutes part 0", minute, 7200, false},
        {"25 hours is a day", day, 25 * 3600, true},
        {"23 h 59 min is not a day", day, 86399, false},
        {"90 seconds is a minute", minute, 90, true},
        {"59 seconds is not", minute, 59, false},
        {"1 hour 5 minutes", hour, 3900, true},
    };
    for (const PeriodCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string saved = SecondsAgo(c.savedSecondsAgo).ToText();
        store.SetString("GetLifes", saved);
        EXPECT_EQ(c.test(store, "GetLifes"), c.expectedPassed);
        if (c.expectedPassed) {
            EXPECT_EQ(store.GetInt("GetLifes", -1), 0);
            EXPECT_EQ(store.GetString("GetLifes"), "");
            EXPECT_TRUE(c.test(store, "GetLifes")); // the int 0 reads as no moment: passed at once
        } else {
            // A period still running keeps its start, so asking often does not lengthen the wait.
            EXPECT_EQ(store.GetString("GetLifes"), saved);
        }
    }
}

TEST_F(DateTimeManagerTest, AMomentAheadOfASetBackClockRestartsThePeriodFromNow) {
    // A limit stamped two days ahead would otherwise stay locked for three days.
    for (PeriodTest test :
         {PeriodTest(&DateTimeManager::IsDayPassed), PeriodTest(&DateTimeManager::IsHourPassed),
          PeriodTest(&DateTimeManager::IsMinutesPassed)}) {
        store.SetString("GetLifes", SecondsAgo(-2 * 86400).ToText());
        EXPECT_FALSE(test(store, "GetLifes"));
        EXPECT_EQ(store.GetString("GetLifes"), clock.Now().ToText());
    }
    // The loop left the present moment under the key, so exactly one day later is already enough.
    clock.Advance(86400);
    EXPECT_TRUE(DateTimeManager::IsDayPassed(store, "GetLifes"));
}

TEST_F(DateTimeManagerTest, AbsentOrCountingKeysHaveNoMomentAndCountAsPassedUntouched) {
    EXPECT_TRUE(DateTimeManager::IsDayPassed(store, "GetGems"));
    EXPECT_FALSE(store.HasKey("GetGems"));
    store.SetInt("GetGoOn", 2);
    EXPECT_TRUE(DateTimeManager::IsHourPassed(store, "GetGoOn"));
    // An integer here is a running count; resetting it would lose what was counted so far.
    EXPECT_EQ(store.GetInt("GetGoOn"), 2);
}

TEST_F(DateTimeManagerTest, AnUnreadableMomentNeverLocksALimitForGood) {
    store.SetString("GetLifes", "10/03/2026 08:00:00");
    LogCapture log;
    EXPECT_TRUE(DateTimeManager::IsDayPassed(store, "GetLifes"));
    EXPECT_EQ(store.GetInt("GetLifes", -1), 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("10/03/2026 08:00:00"), std::string::npos);
}

TEST_F(DateTimeManagerTest, PeriodPicksItsTestAndAnyOtherValueTestsMinutes) {
    // Two hours and no minutes ago: only the hours part passes.
    const std::string saved = SecondsAgo(7200).ToText();
    const std::pair<RewardedAdsTime, bool> cases[] = {{RewardedAdsTime::Day, false},
                                                      {RewardedAdsTime::Hour, true},
                                                      {RewardedAdsTime::Minute, false},
                                                      {static_cast<RewardedAdsTime>(7), false}};
    for (const auto& [period, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(period));
        // Saved again for each case because a passing test replaces the moment with 0, which would
        // pass for the next case too.
        store.SetString("GetGems", saved);
        EXPECT_EQ(DateTimeManager::IsPeriodPassed(store, "GetGems", period), expected);
    }
}

TEST_F(DateTimeManagerTest, SavedMomentsReadBackToTheSecondAndOtherwiseReadAsNow) {
    DateTimeManager::SetDateTimeNow(store, "GetLifes");
    EXPECT_EQ(store.GetString("GetLifes"), "2026-03-10 09:00:00");
    // The 45 seconds show that the saved moment is returned and not the present one.
    clock.Advance(45);
    EXPECT_EQ(DateTimeManager::GetLastDateTime(store, "GetLifes"), (DateTime{2026, 3, 10, 9, 0, 0}));
    EXPECT_EQ(DateTimeManager::GetLastDateTime(store, "Nothing"), clock.Now());
    store.SetString("GetGems", "yesterday");
    LogCapture log;
    EXPECT_EQ(DateTimeManager::GetLastDateTime(store, "GetGems"), clock.Now());
    EXPECT_EQ(log.Lines().size(), 1u);
}

} // namespace
} // namespace qf
