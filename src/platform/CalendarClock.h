#pragma once
// Calendar time: a local civil date and time to the second, its one saved text form, the difference
// between two moments, and the clock that says what "now" is. Everything here is a plain value; the
// installed clock is owned by whoever installs it.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qf {

// The time between two moments, split the way the period tests read it. The parts carry the sign of
// the whole (a clock set back gives negative parts), and each part leaves out the larger ones:
// 1 day 2 hours 30 minutes has Days() 1, Hours() 2, Minutes() 30.
struct TimeDifference {
    std::int64_t totalSeconds = 0;

    std::int64_t Days() const { return totalSeconds / 86400; }
    int Hours() const { return static_cast<int>(totalSeconds / 3600 % 24); }
    int Minutes() const { return static_cast<int>(totalSeconds / 60 % 60); }
    int Seconds() const { return static_cast<int>(totalSeconds % 60); }
    double TotalSeconds() const { return static_cast<double>(totalSeconds); }

    auto operator<=>(const TimeDifference&) const = default;
};

// A local civil date and time (proleptic Gregorian, years 1 to 9999), without a time zone: two
// moments are compared and subtracted as the wall clock shows them.
struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // The zero moment, year 1, January 1, 00:00:00 (the default value).
    static DateTime Zero() { return {}; }

    // Whether every field names a real moment (February 29 only in leap years, and so on).
    bool IsValid() const;

    // The saved text form, "2026-12-23 14:05:09": always 19 characters, and Parse gives the same
    // moment back.
    std::string ToText() const;

    // Reads exactly the ToText form. Anything else, or a moment that does not exist, gives an empty
    // optional.
    static std::optional<DateTime> Parse(std::string_view text);

    // Seconds since the zero moment; the inverse is FromSecondsSinceZero (clamped to the valid years).
    std::int64_t SecondsSinceZero() const;
    static DateTime FromSecondsSinceZero(std::int64_t seconds);

    DateTime AddSeconds(std::int64_t seconds) const {
        return FromSecondsSinceZero(SecondsSinceZero() + seconds);
    }

    auto operator<=>(const DateTime&) const = default;
};

// later - earlier; negative when `later` is in fact earlier.
inline TimeDifference operator-(const DateTime& later, const DateTime& earlier) {
    return TimeDifference{later.SecondsSinceZero() - earlier.SecondsSinceZero()};
}

// Says what the local date and time is now. The game reads it through CalendarClock::Current(),
// which is the system clock unless a test or a front end installs another.
class CalendarClock {
public:
    virtual ~CalendarClock() = default;
    virtual DateTime Now() const = 0;

    // The installed clock (the system clock by default). Not owned by the caller.
    static const CalendarClock& Current();
    // Installs `clock` (kept by reference, owned by the caller, who must uninstall it before it
    // dies); nullptr goes back to the system clock.
    static void Install(const CalendarClock* clock);
};

// The device's local time, to the second.
class SystemCalendarClock final : public CalendarClock {
public:
    DateTime Now() const override;
};

// A clock that stands still until told otherwise (tests and scripted runs).
class ManualCalendarClock final : public CalendarClock {
public:
    explicit ManualCalendarClock(DateTime start = DateTime{2026, 1, 1, 12, 0, 0}) : now(start) {}

    DateTime Now() const override { return now; }
    void Set(DateTime moment) { now = moment; }
    void Advance(std::int64_t seconds) { now = now.AddSeconds(seconds); }

private:
    DateTime now;
};

// A clock that starts at a given moment and then runs with the real time: a run of the game that
// believes it is some other day (QUILLFEN_NOW for the desktop game, so scripts can move the date).
class RunningCalendarClock final : public CalendarClock {
public:
    explicit RunningCalendarClock(DateTime start);
    DateTime Now() const override;

private:
    DateTime start;
    std::int64_t startedAtNanoseconds;
};

// Installs a clock for the life of a scope and puts the previous one back (tests).
class ScopedCalendarClock {
public:
    explicit ScopedCalendarClock(const CalendarClock& clock);
    ~ScopedCalendarClock();
    ScopedCalendarClock(const ScopedCalendarClock&) = delete;
    ScopedCalendarClock& operator=(const ScopedCalendarClock&) = delete;

private:
    const CalendarClock* previous;
};

} // namespace qf
