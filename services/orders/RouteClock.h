// The clock of the order route, replaceable so that rate limits and time stamps can be
// checked without waiting. It reads 100-nanosecond ticks since 1970-01-01 00:00:00 UTC,
// the unit of FormatTimestampAt.
#pragma once

#include <cstdint>
#include <functional>

using RouteClock = std::function<std::int64_t()>;

constexpr std::int64_t TICKS_PER_MICROSECOND = 10;

// The system clock.
std::int64_t SystemClockTicks();
