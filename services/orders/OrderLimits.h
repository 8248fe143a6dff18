// The risk limits of Order mode that depend on a strategy's history: orders per second
// and orders per run, with the single-order volume and value tests that come before
// them.
#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "services/ServicesHost.h"

class Strategy;
struct Order;

class OrderLimits {
public:
    // Tests the switched-on limits in the order volume, value, rate, number and gives
    // the reason for the first breach, or null when the order passes. The rate and
    // number tests record the order's time and count as they go (also for an order
    // that a later step refuses), and the first order that meets an empty history
    // starts it without a test.
    const char* Check(Strategy* strategy, const Order& order, const RiskLimits& limits,
                      std::int64_t nowMicroseconds);

    // A new run: the count goes back to 0 where there is one and the times are dropped.
    void ResetRun(Strategy* strategy);

    // Null when the strategy has none yet.
    const int* Count(Strategy* strategy) const;
    const std::deque<std::int64_t>* Times(Strategy* strategy) const;

private:
    bool RateBreached(Strategy* strategy, int limit, std::int64_t now);
    bool NumberBreached(Strategy* strategy, int limit);

    std::map<Strategy*, int> counts;
    std::map<Strategy*, std::deque<std::int64_t>> times;  // UTC microseconds, oldest first
};
