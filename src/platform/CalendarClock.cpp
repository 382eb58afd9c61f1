/*
 * Converts between civil dates and a count of seconds from the zero moment, and supplies the
 * current moment from a replaceable clock. Arithmetic goes through that count: a date becomes
 * days, then seconds, and comes back by the reverse path after clamping to years 1 to 9999. Text
 * is accepted only when its layout, its digits and the resulting date all pass. The installed
 * clock is one process-wide pointer, null meaning the system clock, and scoped installs save and
 * restore it, so nested scopes must end in reverse order.
 */
#include "platform/CalendarClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace qf {

namespace {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Days from 1970-01-01 to the given civil date (H. Hinnant's days-from-civil).
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the end of its year.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // The formula yields month starts without a table: March 1 gives (0 + 2) / 5 + 0 = 0, and
    // February 29 gives (153 * 11 + 2) / 5 + 28 = 365.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. On the last day of an era, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399; a plain division would give 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// Must stay above lastSecond, which uses it: constants in one file are initialised from top to
// bottom. The value is -719162, as year 1 lies before 1970.
const std::int64_t zeroDays = DaysFromCivil(1, 1, 1);
const std::int64_t lastSecond = (DaysFromCivil(9999, 12, 31) - zeroDays) * 86400 + 86399;

// Reads `count` decimal digits at `at`; false when any of them is not a digit.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    // Bounds are not checked here; Parse has already fixed the length at 19. On failure value may
    // hold the digits read so far.
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

const CalendarClock*& Installed() {
    static const CalendarClock* clock = nullptr;
    return clock;
}

} // namespace

bool DateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59;
}

std::string DateTime::ToText() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return buffer;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // "YYYY-MM-DD HH:MM:SS", nothing before or after.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    DateTime moment;
    if (!ReadDigits(text, 0, 4, moment.year) || !ReadDigits(text, 5, 2, moment.month) ||
        !ReadDigits(text, 8, 2, moment.day) || !ReadDigits(text, 11, 2, moment.hour) ||
        !ReadDigits(text, 14, 2, moment.minute) || !ReadDigits(text, 17, 2, moment.second)) {
        return std::nullopt;
    }
    if (!moment.IsValid()) {
        return std::nullopt;
    }
    return moment;
}

std::int64_t DateTime::SecondsSinceZero() const {
    const std::int64_t days = DaysFromCivil(year, month, day) - zeroDays;
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSecondsSinceZero(std::int64_t seconds) {
    // Clamping keeps the division and remainder below non-negative, and makes AddSeconds stop at
    // the first or last valid second.
    if (seconds < 0) {
        seconds = 0;
    } else if (seconds > lastSecond) {
        seconds = lastSecond;
    }
    DateTime moment;
    CivilFromDays(seconds / 86400 + zeroDays, moment.year, moment.month, moment.day);
    const std::int64_t inDay = seconds % 86400;
    moment.hour = static_cast<int>(inDay / 3600);
    // For 3725 seconds into the day: hour 1, minute 62 % 60 = 2, second 5.
    moment.minute = static_cast<int>(inDay / 60 % 60);
    moment.second = static_cast<int>(inDay % 60);
    return moment;
}

namespace {

std::int64_t SteadyNanoseconds() {
    // The steady clock never goes backwards, so changing the device's time does not disturb a
    // running clock.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

RunningCalendarClock::RunningCalendarClock(DateTime start)
    : start(start), startedAtNanoseconds(SteadyNanoseconds()) {}

DateTime RunningCalendarClock::Now() const {
    // Elapsed time is measured from the start on each call, so the dropped fraction of a second
    // does not add up.
    return start.AddSeconds((SteadyNanoseconds() - startedAtNanoseconds) / 1000000000);
}

DateTime SystemCalendarClock::Now() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (::localtime_r(&now, &local) == nullptr) {
        return DateTime::Zero();
    }
    // std::tm counts years from 1900 and months from 0.
    DateTime moment{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec};
    // A leap second shows as :60; the saved form has no room for it.
    if (moment.second > 59) {
        moment.second = 59;
    }
    return moment;
}

const CalendarClock& CalendarClock::Current() {
    static const SystemCalendarClock system;
    const CalendarClock* installed = Installed();
    return installed != nullptr ? *installed : system;
}

void CalendarClock::Install(const CalendarClock* clock) {
    Installed() = clock;
}

// The previous clock is saved in the initialiser, before the body replaces it.
ScopedCalendarClock::ScopedCalendarClock(const CalendarClock& clock) : previous(Installed()) {
    CalendarClock::Install(&clock);
}

ScopedCalendarClock::~ScopedCalendarClock() {
    CalendarClock::Install(previous);
}

} // namespace qf
