/*
 * Tells the time in microseconds, either from the system clock plus an offset or from a virtual
 * count that moves only when told to. Both are read through nowMicros(), so the other readings
 * follow the chosen mode. The date functions go through local time, apart from the pure calendar
 * arithmetic.
 */
#include "engine/base/Clock.h"

#include <sys/time.h>

#include <ctime>

#include "engine/runtime/Engine.h"

namespace eng {

namespace {

std::int64_t realMicros() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<std::int64_t>(tv.tv_sec) * 1000000 + tv.tv_usec;
}

bool isLeapYear(int year) {
    // 2000 is a leap year, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

bool isCalendarDate(const LocalDate& date) {
    static constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1)
        return false;
    // The comparison adds 1 in a leap February, giving 29.
    const int days = kDaysInMonth[date.month - 1] + (date.month == 2 && isLeapYear(date.year));
    return date.day <= days;
}

// Counts days from 1 January 1970, which is day 0. That date gives y 1969, era 4, yearOfEra 369
// and dayOfYear 306, so dayOfEra is 135080, and 584388 + 135080 - 719468 = 0.
long daysSinceEpoch(const LocalDate& date) {
    // The proleptic Gregorian calendar in 400-year eras, the year starting on 1 March so that
    // the leap day comes last.
    const long y = date.year - (date.month <= 2 ? 1 : 0);
    // Rounds down for negative years too: -1 falls in era -1, not 0.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yearOfEra = y - era * 400;
    const long shiftedMonth = date.month > 2 ? date.month - 3 : date.month + 9;
    // The fraction gives the days before a month counted from March: 0, 31, 61 for March, April,
    // May.
    const long dayOfYear = (153 * shiftedMonth + 2) / 5 + date.day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

Clock* Clock::instance() {
    return Engine::instance()->clock();
}

std::int64_t Clock::nowMicros() const {
    return virtual_ ? virtualMicros_ : realMicros() + realOffsetMicros_;
}

std::uint64_t Clock::milliseconds() const {
    return static_cast<std::uint64_t>(nowMicros() / 1000);
}

double Clock::seconds() const {
    return static_cast<double>(nowMicros()) / 1e6;
}

LocalDate Clock::today() const {
    const std::time_t t = static_cast<std::time_t>(nowMicros() / 1000000);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void Clock::setVirtual(bool isVirtual) {
    // Only the first switch copies the current time; a later one resumes where the virtual clock
    // stood.
    if (isVirtual && !virtualSet_) {
        virtualMicros_ = realMicros() + realOffsetMicros_;
        virtualSet_ = true;
    }
    virtual_ = isVirtual;
}

void Clock::advance(double seconds) {
    if (!virtual_ || seconds <= 0.0)
        return;
    // Rounded to the nearest microsecond: 1/60 s adds 16667.
    virtualMicros_ += static_cast<std::int64_t>(seconds * 1e6 + 0.5);
}

void Clock::setMilliseconds(std::uint64_t ms) {
    virtualMicros_ = static_cast<std::int64_t>(ms) * 1000;
    virtualSet_ = true;
    virtual_ = true;
}

// Moves a time to another date, keeping the local time of day and the fraction of a second.
std::int64_t Clock::onDate(std::int64_t micros, const LocalDate& date) {
    const std::time_t now = static_cast<std::time_t>(micros / 1000000);
    const std::int64_t subSecond = micros % 1000000;
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_year = date.year - 1900;
    local.tm_mon = date.month - 1;
    local.tm_mday = date.day;
    local.tm_isdst = -1;  // let the C library work out summer time for the new date
    const std::time_t moved = std::mktime(&local);
    return static_cast<std::int64_t>(moved) * 1000000 + subSecond;
}

std::uint64_t localNoonMillis(const LocalDate& date) {
    std::tm local{};
    local.tm_year = date.year - 1900;
    local.tm_mon = date.month - 1;
    local.tm_mday = date.day;
    // At noon an hour's summer time shift cannot change the date.
    local.tm_hour = 12;
    local.tm_isdst = -1;
    return static_cast<std::uint64_t>(std::mktime(&local)) * 1000u;
}

void Clock::setDate(const LocalDate& date) {
    // Must come first, as it may fill in the time whose hour is kept.
    setVirtual(true);
    virtualMicros_ = onDate(virtualMicros_, date);
}

void Clock::moveToDate(const LocalDate& date) {
    if (virtual_) {
        virtualMicros_ = onDate(virtualMicros_, date);
        return;
    }
    const std::int64_t now = realMicros() + realOffsetMicros_;
    // The real clock keeps running, shifted by the difference: one day ahead normally adds
    // 86400000000.
    realOffsetMicros_ += onDate(now, date) - now;
}

}  // namespace eng
