/*
 * Checks the calendar time type and the clocks that supply it. A DateTime is taken through its
 * three forms: its fields, its 19-character text and its count of seconds since DateTime::Zero().
 * Subtracting two moments gives a TimeDifference, whose total and parts are checked against a
 * table of month, year and leap-day crossings. The last two tests turn to the current-clock
 * lookup, which a scope object redirects to a hand-set clock, and to the system clock, compared
 * with the C library's local time.
 */
#include "platform/CalendarClock.h"

#include "platform/Random.h"

#include <ctime>
#include <gtest/gtest.h>

namespace qf {

TEST(CalendarClock, TextRoundTripsToTheSecond) {
    const DateTime moments[] = {
        DateTime::Zero(),       {2026, 12, 23, 14, 5, 9},   {2024, 2, 29, 23, 59, 59},
        {2000, 2, 29, 0, 0, 0}, {9999, 12, 31, 23, 59, 59}, {1970, 1, 1, 0, 0, 1},
    };
    for (const DateTime& moment : moments) {
        const std::string text = moment.ToText();
        EXPECT_EQ(text.size(), 19u) << text;
        EXPECT_EQ(DateTime::Parse(text), moment) << text;
    }
    // The round trip alone would pass for any layout that Parse and ToText agree on, so the
    // literal text is pinned too. The extra parentheses keep the macro from splitting its argument
    // at the commas inside the braces.
    EXPECT_EQ((DateTime{2026, 12, 23, 14, 5, 9}.ToText()), "2026-12-23 14:05:09");
    EXPECT_EQ(DateTime::Zero().ToText(), "0001-01-01 00:00:00");
}

TEST(CalendarClock, ParseRejectsAnythingButTheExactFormOfARealMoment) {
    // Several entries are 19 characters long, so a length check can't catch them: "2026-1-23
    // 014:05:09" shifts a digit from the month to the hour, and "+026" would pass a number reader
    // that takes signs. 1900-02-29 fails because a century year is a leap year only when divisible
    // by 400.
    const char* rejects[] = {
        "",
        "2026-12-23",
        "2026-12-23 14:05",
        " 2026-12-23 14:05:09",
        "2026-12-23 14:05:09 ",
        "2026-12-23T14:05:09",
        "2026/12/23 14:05:09",
        "2026-12-23 14-05-09",
        "2026-1-23 014:05:09",
        "+026-12-23 14:05:09",
        "2026-12-2a 14:05:09",
        "0000-01-01 00:00:00",
        "2026-00-10 00:00:00",
        "2026-13-10 00:00:00",
        "2026-04-31 00:00:00",
        "2026-02-29 00:00:00",
        "1900-02-29 00:00:00",
        "2026-01-00 00:00:00",
        "2026-01-01 24:00:00",
        "2026-01-01 00:60:00",
        "2026-01-01 00:00:60",
        "23/12/2026 14:05:09",
    };
    for (const char* text : rejects) {
        EXPECT_FALSE(DateTime::Parse(text).has_value()) << '"' << text << '"';
    }
    // The explicit length of 20 keeps the trailing NUL in the view. Passed as a plain C string,
    // the text would end before it and be valid.
    EXPECT_FALSE(DateTime::Parse(std::string_view("2026-12-23 14:05:09\0", 20)).has_value());
}

TEST(CalendarClock, DifferencesAcrossMonthYearAndLeapDays) {
    // `seconds` is the whole signed gap, while `hours` and `minutes` are what remains after the
    // larger units: 25 hours is 1 day and 1 hour. Parts round toward zero, so -5400 seconds gives
    // 0 days, -1 hour and -30 minutes.
    struct Case {
        DateTime earlier;
        DateTime later;
        std::int64_t seconds;
        std::int64_t days;
        int hours;
        int minutes;
    };
    const Case cases[] = {
        // Month and year ends.
        {{2026, 1, 31, 23, 30, 0}, {2026, 2, 1, 0, 30, 0}, 3600, 0, 1, 0},
        {{2025, 12, 31, 23, 59, 30}, {2026, 1, 1, 0, 0, 40}, 70, 0, 0, 1},
        {{2026, 4, 30, 12, 0, 0}, {2026, 5, 1, 12, 0, 0}, 86400, 1, 0, 0},
        // Leap days: 2024 and 2000 have one, 2023 and 1900 do not.
        {{2024, 2, 28, 12, 0, 0}, {2024, 3, 1, 12, 0, 0}, 2 * 86400, 2, 0, 0},
        {{2023, 2, 28, 12, 0, 0}, {2023, 3, 1, 12, 0, 0}, 86400, 1, 0, 0},
        {{2000, 2, 28, 0, 0, 0}, {2000, 3, 1, 0, 0, 0}, 2 * 86400, 2, 0, 0},
        {{1900, 2, 28, 0, 0, 0}, {1900, 3, 1, 0, 0, 0}, 86400, 1, 0, 0},
        {{2024, 1, 1, 0, 0, 0}, {2025, 1, 1, 0, 0, 0}, 366 * 86400, 366, 0, 0},
        // The parts leave out the larger ones, as the period tests read them.
        {{2026, 3, 10, 8, 0, 0}, {2026, 3, 11, 8, 30, 0}, 86400 + 1800, 1, 0, 30},
        {{2026, 3, 10, 8, 0, 0}, {2026, 3, 10, 10, 0, 0}, 7200, 0, 2, 0},
        {{2026, 3, 10, 8, 0, 0}, {2026, 3, 11, 9, 0, 0}, 25 * 3600, 1, 1, 0},
        {{2026, 3, 10, 8, 0, 0}, {2026, 3, 10, 8, 0, 59}, 59, 0, 0, 0},
        // A clock set back: the parts carry the sign.
        {{2026, 3, 10, 8, 0, 0}, {2026, 3, 10, 6, 30, 0}, -5400, 0, -1, -30},
        {{2026, 1, 1, 0, 0, 0}, {2025, 12, 30, 0, 0, 0}, -2 * 86400, -2, 0, 0},
    };
    for (const Case& c : cases) {
        const TimeDifference elapsed = c.later - c.earlier;
        SCOPED_TRACE(c.earlier.ToText() + " -> " + c.later.ToText());
        EXPECT_EQ(elapsed.totalSeconds, c.seconds);
        EXPECT_EQ(elapsed.Days(), c.days);
        EXPECT_EQ(elapsed.Hours(), c.hours);
        EXPECT_EQ(elapsed.Minutes(), c.minutes);
        // Adding the gap back must land on the later moment, also when the gap is negative.
        EXPECT_EQ(c.earlier.AddSeconds(c.seconds), c.later);
    }
}

TEST(CalendarClock, SecondsConvertBothWaysOverTheWholeRange) {
    Random random(11);
    const std::int64_t last = DateTime{9999, 12, 31, 23, 59, 59}.SecondsSinceZero();
    DateTime previous = DateTime::Zero();
    for (int i = 0; i < 20000; ++i) {
        // The cast comes first so that the product is formed in 64 bits. A 32-bit value times 74
        // can reach 317,827,579,830, just past the 315,537,897,600 seconds of the range, and the
        // remainder folds the excess back in.
        const std::int64_t seconds = static_cast<std::int64_t>(random.NextUInt()) * 74 % (last + 1);
        const DateTime moment = DateTime::FromSecondsSinceZero(seconds);
        ASSERT_TRUE(moment.IsValid()) << seconds;
        ASSERT_EQ(moment.SecondsSinceZero(), seconds);
        ASSERT_EQ(DateTime::Parse(moment.ToText()), moment);
        // Comparing moments must agree with comparing their second counts.
        ASSERT_EQ(moment < previous, seconds < previous.SecondsSinceZero());
        previous = moment;
    }
    // Counts outside the range are clamped to its first or last moment.
    EXPECT_EQ(DateTime::FromSecondsSinceZero(-5), DateTime::Zero());
    EXPECT_EQ(DateTime::FromSecondsSinceZero(last + 100), (DateTime{9999, 12, 31, 23, 59, 59}));
}

TEST(CalendarClock, ManualClockInstalledForAScope) {
    ManualCalendarClock manual(DateTime{2024, 12, 31, 23, 59, 0});
    const DateTime before = CalendarClock::Current().Now();
    EXPECT_TRUE(before.IsValid());
    {
        ScopedCalendarClock scope(manual);
        EXPECT_EQ(CalendarClock::Current().Now(), (DateTime{2024, 12, 31, 23, 59, 0}));
        // The scope refers to the manual clock rather than a copy, so changes made after
        // installing it show at once: 61 seconds past 23:59:00 is 00:00:01 in the next year.
        manual.Advance(61);
        EXPECT_EQ(CalendarClock::Current().Now(), (DateTime{2025, 1, 1, 0, 0, 1}));
        manual.Set(DateTime{2030, 6, 1, 0, 0, 0});
        EXPECT_EQ(CalendarClock::Current().Now().year, 2030);
    }
    // Back to the system clock, which does not stand still at the manual moment.
    EXPECT_NE(CalendarClock::Current().Now(), (DateTime{2030, 6, 1, 0, 0, 0}));
    // Equality is allowed because both readings may fall within the same second.
    EXPECT_LE(before, CalendarClock::Current().Now());
}

TEST(CalendarClock, SystemClockGivesTheLocalTime) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ASSERT_NE(::localtime_r(&now, &local), nullptr);
    // std::tm counts years from 1900 and months from 0.
    const DateTime expected{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                            local.tm_hour,        local.tm_min,     local.tm_sec};
    const DateTime got = SystemCalendarClock().Now();
    EXPECT_TRUE(got.IsValid());
    // The clock is read after `now` was taken, so the drift shouldn't be negative; up to two
    // seconds are allowed for a slow run.
    const TimeDifference drift = got - expected;
    EXPECT_GE(drift.totalSeconds, 0);
    EXPECT_LE(drift.totalSeconds, 2);
}

} // namespace qf
