#pragma once

#include <cstdint>

namespace eng {

// A calendar date in local time.
struct LocalDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    constexpr bool operator==(const LocalDate& o) const = default;
};

// Whether the date exists in the calendar (month 1..12, a day the month has, leap years
// included; years 1..9999).
bool isCalendarDate(const LocalDate& date);
// Days from 1 January 1970 to `date` (negative before it), counted in the calendar alone: no
// time zone or summer time comes into it. Meant for calendar dates.
long daysSinceEpoch(const LocalDate& date);
// Noon of `date` in local time, in milliseconds since the epoch: a fixed instant of that day for
// runs that must play the same way every time.
std::uint64_t localNoonMillis(const LocalDate& date);

// The one clock everything reads time from: the animation runtime's milliseconds, the seconds
// that seed the random generator, the date of the daily reward. Real time on the desktop; in
// virtual mode (headless runs, tests) time moves only when advanced and can be set, date
// included. Virtual time is one instant: the date is that instant's local date.
class Clock {
public:
    // The running engine's clock.
    static Clock* instance();

    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    // Milliseconds since the Unix epoch.
    std::uint64_t milliseconds() const;
    // Seconds since the Unix epoch.
    double seconds() const;
    // The local calendar date.
    LocalDate today() const;

    // Switches between real time and virtual time; entering virtual mode starts at the
    // current real instant unless a virtual instant was set before.
    void setVirtual(bool isVirtual);
    // Whether the clock is virtual.
    bool isVirtual() const { return virtual_; }
    // Moves virtual time forward (ignored in real mode).
    void advance(double seconds);
    // Sets the virtual instant in milliseconds since the epoch (switches to virtual mode).
    void setMilliseconds(std::uint64_t ms);
    // Moves the virtual instant to the same local time of day on `date` (switches to virtual
    // mode).
    void setDate(const LocalDate& date);
    // Moves the clock to the same local time of day on `date` and keeps its mode: virtual time
    // jumps there; real time runs on from there, shifted by the same amount from then on.
    void moveToDate(const LocalDate& date);

private:
    friend class Engine;
    Clock() = default;
    // The instant now, microseconds since the epoch.
    std::int64_t nowMicros() const;
    // `micros` moved to the same local time of day on `date`.
    static std::int64_t onDate(std::int64_t micros, const LocalDate& date);

    bool virtual_ = false;
    bool virtualSet_ = false;
    // Virtual instant, microseconds since the epoch (sub-millisecond steps accumulate).
    std::int64_t virtualMicros_ = 0;
    // Added to real time (a date given on the command line moves it).
    std::int64_t realOffsetMicros_ = 0;
};

}  // namespace eng
