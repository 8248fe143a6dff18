/*
 * Keeps a per-strategy order count and a per-strategy list of recent order times, and checks an
 * order against the risk limits that are switched on. Check runs volume, value, rate and number in
 * that order and stops at the first breach. A volume or value breach therefore leaves both
 * histories untouched.
 */
#include "services/orders/OrderLimits.h"

#include <climits>

#include "engine/records/Order.h"
#include "services/orders/OrderMarks.h"

namespace {
constexpr std::int64_t MICROSECONDS_PER_SECOND = 1'000'000;
}

const char* OrderLimits::Check(Strategy* strategy, const Order& order, const RiskLimits& limits,
                               std::int64_t nowMicroseconds) {
    // With a maximum of 100, a quantity of 100 passes and 100.5 is refused. The value test works
    // the same way on price times quantity.
    if (limits.maxOrderVolume && order.order_qty - limits.maxOrderVolumeNumber > QUANTITY_EPSILON)
        return "exceeded max single order volume";
    if (limits.maxOrderValue &&
        order.order_price * order.order_qty - limits.maxOrderValueNumber > QUANTITY_EPSILON)
        return "exceeded max single order value";
    if (limits.maxRate && RateBreached(strategy, limits.maxRateNumber, nowMicroseconds))
        return "exceeded max order rate";
    if (limits.maxOrder && NumberBreached(strategy, limits.maxOrderNumber))
        return "exceeded max number of orders";
    return nullptr;
}

bool OrderLimits::RateBreached(Strategy* strategy, int limit, std::int64_t now) {
    auto found = times.find(strategy);
    if (found == times.end()) {
        times[strategy].push_back(now);
        return false;
    }
    std::deque<std::int64_t>& recent = found->second;
    recent.push_back(now);
    // A time exactly one second old still counts.
    while (!recent.empty() && recent.front() < now - MICROSECONDS_PER_SECOND)
        recent.pop_front();
    return static_cast<long long>(recent.size()) > limit;
}

bool OrderLimits::NumberBreached(Strategy* strategy, int limit) {
    auto found = counts.find(strategy);
    if (found == counts.end()) {
        counts[strategy] = 1;
        return false;
    }
    int& count = found->second;
    // Stops counting at INT_MAX, so repeated orders cannot overflow the count.
    if (count < INT_MAX)
        ++count;
    return count > limit;
}

void OrderLimits::ResetRun(Strategy* strategy) {
    auto count = counts.find(strategy);
    if (count != counts.end())
        count->second = 0;
    times.erase(strategy);
}

const int* OrderLimits::Count(Strategy* strategy) const {
    auto found = counts.find(strategy);
    return found == counts.end() ? nullptr : &found->second;
}

const std::deque<std::int64_t>* OrderLimits::Times(Strategy* strategy) const {
    auto found = times.find(strategy);
    return found == times.end() ? nullptr : &found->second;
}
