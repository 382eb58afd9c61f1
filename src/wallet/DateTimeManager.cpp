/*
 * Stores moments as text in the preference store and tells whether a day, an hour or a minute has
 * gone by since one of them. The public checks all lead to IsPassed, with the period fixed by the
 * method, passed in, or taken from the current BeginScript. A check is not a pure read: it can set
 * the key to 0 or move the saved moment to now.
 */
#include "wallet/DateTimeManager.h"

#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "wallet/BeginScript.h"

#include <cstdint>
#include <optional>

namespace qf {
namespace {

enum class PeriodPart { Days, Hours, Minutes };

std::int64_t PartOf(const TimeDifference& elapsed, PeriodPart part) {
    switch (part) {
    case PeriodPart::Days:
        return elapsed.Days();
    case PeriodPart::Hours:
        return elapsed.Hours();
    case PeriodPart::Minutes:
        return elapsed.Minutes();
    }
    return 0;
}

bool IsPassed(PrefStore& store, std::string_view key, PeriodPart part) {
    std::string saved = store.GetString(key, "");
    // No saved moment means that no wait is running, so the period counts as passed.
    if (saved.empty()) {
        return true;
    }
    std::optional<DateTime> moment = DateTime::Parse(saved);
    if (!moment) {
        Log::Write("Saved date and time \"" + saved + "\" under " + std::string(key) +
                   " cannot be read; the period counts as passed.");
        // Overwriting the text keeps the same bad value from being parsed and logged again at each
        // later check.
        store.SetInt(key, 0);
        return true;
    }
    DateTime now = CalendarClock::Current().Now();
    TimeDifference elapsed = now - *moment;
    if (elapsed.totalSeconds < 0) {
        // A moment ahead of the clock (the clock was set back): the period starts again from now,
        // so the wait is never longer than one period, and never negative.
        store.SetString(key, now.ToText());
        return false;
    }
    // Until the chosen unit reaches 1 the saved moment stays as it is, so repeated checks do not
    // lengthen the wait.
    if (PartOf(elapsed, part) >= 1) {
        store.SetInt(key, 0);
        return true;
    }
    return false;
}

} // namespace

std::string DateTimeManager::NowText() {
    return CalendarClock::Current().Now().ToText();
}

DateTime DateTimeManager::ReadSavedOrNow(std::string_view text) {
    if (std::optional<DateTime> moment = DateTime::Parse(text)) {
        return *moment;
    }
    Log::Write("Saved date and time \"" + std::string(text) + "\" cannot be read; counting from now.");
    return CalendarClock::Current().Now();
}

void DateTimeManager::SetDateTimeNow(PrefStore& store, std::string_view key) {
    store.SetString(key, NowText());
}

DateTime DateTimeManager::GetLastDateTime(const PrefStore& store, std::string_view key) {
    // The current time is the default, so a key that was never written yields now without being
    // logged as unreadable.
    return ReadSavedOrNow(store.GetString(key, NowText()));
}

bool DateTimeManager::IsDayPassed(PrefStore& store, std::string_view key) {
    return IsPassed(store, key, PeriodPart::Days);
}

bool DateTimeManager::IsHourPassed(PrefStore& store, std::string_view key) {
    return IsPassed(store, key, PeriodPart::Hours);
}

bool DateTimeManager::IsMinutesPassed(PrefStore& store, std::string_view key) {
    return IsPassed(store, key, PeriodPart::Minutes);
}

bool DateTimeManager::IsPeriodPassed(PrefStore& store, std::string_view key, RewardedAdsTime period) {
    switch (period) {
    case RewardedAdsTime::Day:
        return IsDayPassed(store, key);
    case RewardedAdsTime::Hour:
        return IsHourPassed(store, key);
    case RewardedAdsTime::Minute:
        break;
    }
    // Minute leaves the switch and ends here, as would a value outside the three listed periods.
    return IsMinutesPassed(store, key);
}

bool DateTimeManager::IsPeriodPassed(PrefStore& store, std::string_view key) {
    RewardedAdsTime period = RewardedAdsTime::Day;
    // With no player state alive there is no setting to read, and the period stays a day.
    if (BeginScript::beginInstance) {
        period = BeginScript::beginInstance->dailyRewardedFrequencyTime;
    }
    return IsPeriodPassed(store, key, period);
}

} // namespace qf
