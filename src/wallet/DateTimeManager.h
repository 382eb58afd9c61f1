#pragma once
// Saved moments: writing "now" under a key, reading a saved moment back, and the period tests of the
// rewarded-advert limits. Every moment is kept in the calendar clock's fixed text form. All members
// are static and work on the store they are given; nothing here saves the store.

#include "platform/CalendarClock.h"
#include "wallet/ReawardedAdsGroup.h"

#include <string>
#include <string_view>

namespace qf {

class PrefStore;

class DateTimeManager {
public:
    // The current moment of the installed calendar clock, as saved text.
    static std::string NowText();

    // Reads a saved moment. A text that cannot be read back counts as now: no time is credited,
    // and one log line names the text.
    static DateTime ReadSavedOrNow(std::string_view text);

    // Writes the current moment's text under `key`.
    static void SetDateTimeNow(PrefStore& store, std::string_view key);
    // The moment saved under `key`; now when the key holds no text (or one that cannot be read).
    static DateTime GetLastDateTime(const PrefStore& store, std::string_view key);

    // Whether at least one whole day, hour part or minute part has passed since the moment saved
    // under `key`. A key without text counts as passed and is left alone; a passed period writes
    // the int 0 under the key, so the next test on it passes at once. A text that cannot be read
    // back also counts as passed (and is replaced by 0), so a limit can never stay locked for good;
    // a moment ahead of the clock is moved back to now, so the wait never outlasts one period.
    static bool IsDayPassed(PrefStore& store, std::string_view key);
    static bool IsHourPassed(PrefStore& store, std::string_view key);
    static bool IsMinutesPassed(PrefStore& store, std::string_view key);
    // By period: Day tests the days, Hour the hours part, Minute (and any other value) the minutes part.
    static bool IsPeriodPassed(PrefStore& store, std::string_view key, RewardedAdsTime period);
    // By the player state's `dailyRewardedFrequencyTime` (Day while there is no player state).
    static bool IsPeriodPassed(PrefStore& store, std::string_view key);
};

} // namespace qf
