// How many market events are due, counted from the clock: N a second on average since
// the start, however late the timer that asks comes. A late tick owes what fell due in
// the meantime; a machine that cannot keep up forgets what is more than one second
// behind, so it runs at the rate it reaches instead of piling up a backlog.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

class MarketPace {
public:
    using Clock = std::chrono::steady_clock;

    // Far beyond what a machine reaches; it keeps the arithmetic in range for years.
    static constexpr long MOST_PER_SECOND = 1000000;

    MarketPace(long eventsPerSecond, Clock::time_point start)
        : rate(std::clamp(eventsPerSecond, 1L, MOST_PER_SECOND)), start(start) {}

    // The events due by `now` and not yet taken: at most one second's worth.
    long Owed(Clock::time_point now) {
        const long owed = DueSinceStart(now) - taken;
        if (owed <= rate) return std::max(0L, owed);
        // Forget the excess, as if the run had started that much later.
        start += std::chrono::microseconds((owed - rate) * MICROS_PER_SECOND / rate);
        taken = DueSinceStart(now) - rate;
        return rate;
    }

    // Counts `events` as stepped.
    void Took(long events) { taken += events; }

private:
    static constexpr std::int64_t MICROS_PER_SECOND = 1000000;

    long DueSinceStart(Clock::time_point now) const {
        const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - start);
        return static_cast<long>(std::max<std::int64_t>(0, elapsed.count()) * rate /
                                 MICROS_PER_SECOND);
    }

    long rate;  // events a second
    Clock::time_point start;
    long taken = 0;  // events stepped since start
};
