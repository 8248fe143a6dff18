/*
 * Reads the system clock since its epoch and truncates it to 100-nanosecond ticks with
 * duration_cast.
 */
#include "services/orders/RouteClock.h"

#include <chrono>
#include <ratio>

std::int64_t SystemClockTicks() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}
