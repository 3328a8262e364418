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

}  // namespace

Clock* Clock::instance() {
    return Engine::instance()->clock();
}

std::uint64_t Clock::milliseconds() const {
    const std::int64_t us = virtual_ ? virtualMicros_ : realMicros();
    return static_cast<std::uint64_t>(us / 1000);
}

double Clock::seconds() const {
    const std::int64_t us = virtual_ ? virtualMicros_ : realMicros();
    return static_cast<double>(us) / 1e6;
}

LocalDate Clock::today() const {
    const std::int64_t us = virtual_ ? virtualMicros_ : realMicros();
    const std::time_t t = static_cast<std::time_t>(us / 1000000);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void Clock::setVirtual(bool isVirtual) {
    if (isVirtual && !virtualSet_) {
        virtualMicros_ = realMicros();
        virtualSet_ = true;
    }
    virtual_ = isVirtual;
}

void Clock::advance(double seconds) {
    if (!virtual_ || seconds <= 0.0)
        return;
    virtualMicros_ += static_cast<std::int64_t>(seconds * 1e6 + 0.5);
}

void Clock::setMilliseconds(std::uint64_t ms) {
    virtualMicros_ = static_cast<std::int64_t>(ms) * 1000;
    virtualSet_ = true;
    virtual_ = true;
}

void Clock::setDate(const LocalDate& date) {
    setVirtual(true);
    const std::time_t now = static_cast<std::time_t>(virtualMicros_ / 1000000);
    const std::int64_t subSecond = virtualMicros_ % 1000000;
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_year = date.year - 1900;
    local.tm_mon = date.month - 1;
    local.tm_mday = date.day;
    local.tm_isdst = -1;  // let the C library work out summer time for the new date
    const std::time_t moved = std::mktime(&local);
    virtualMicros_ = static_cast<std::int64_t>(moved) * 1000000 + subSecond;
}

}  // namespace eng
