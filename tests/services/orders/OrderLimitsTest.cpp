// The risk limits of Order mode, each at its boundary.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/records/Order.h"
#include "services/orders/OrderLimits.h"

namespace {

constexpr std::int64_t SECOND = 1'000'000;  // microseconds
constexpr std::int64_t START = 1'700'000'000 * SECOND;

Strategy* const ALPHA = reinterpret_cast<Strategy*>(0x10);
Strategy* const BETA = reinterpret_cast<Strategy*>(0x20);

std::string Reason(const char* breach) { return breach ? breach : "pass"; }

Order OrderOf(double quantity, double price) {
    Order order;
    order.order_qty = quantity;
    order.order_price = price;
    return order;
}

TEST(OrderLimits, VolumeAndValueBreachOnlyAboveTheLimitByMoreThanTheTolerance) {
    RiskLimits volume;
    volume.maxOrderVolume = true;
    volume.maxOrderVolumeNumber = 100;
    RiskLimits value;
    value.maxOrderValue = true;
    value.maxOrderValueNumber = 1000;
    const struct { RiskLimits limits; double quantity, price; const char* expected; } cases[] = {
        {volume, 100, 1e9, "pass"},
        {volume, 100 + 5e-9, 1, "pass"},
        {volume, 100 + 1e-7, 1, "exceeded max single order volume"},
        {value, 100, 10, "pass"},  // exactly the limit
        {value, 100, 10.00000000005, "pass"},  // above by 5e-9
        {value, 100, 10.000000001, "exceeded max single order value"},  // above by 1e-7
        {value, 1e9, 0, "pass"},
    };
    for (const auto& c : cases) {
        OrderLimits limits;
        EXPECT_EQ(Reason(limits.Check(ALPHA, OrderOf(c.quantity, c.price), c.limits, START)),
                  c.expected)
            << c.quantity << " x " << c.price;
    }
}

TEST(OrderLimits, SwitchedOffLimitsAreNotTestedOrRecorded) {
    RiskLimits limits;
    limits.maxOrderVolumeNumber = 0;
    limits.maxOrderValueNumber = 0;
    limits.maxRateNumber = 0;
    limits.maxOrderNumber = 0;
    OrderLimits history;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(history.Check(ALPHA, OrderOf(10, 10), limits, START), nullptr);
    EXPECT_EQ(history.Count(ALPHA), nullptr);
    EXPECT_EQ(history.Times(ALPHA), nullptr);
}

TEST(OrderLimits, TheFirstBreachInOrderIsReportedAndLaterTestsAreNotRun) {
    RiskLimits all;
    all.maxOrderVolume = all.maxOrderValue = all.maxRate = all.maxOrder = true;
    all.maxOrderVolumeNumber = 5;
    all.maxOrderValueNumber = 5;
    all.maxRateNumber = 0;
    all.maxOrderNumber = 0;
    OrderLimits history;
    EXPECT_EQ(Reason(history.Check(ALPHA, OrderOf(6, 10), all, START)),
              "exceeded max single order volume");
    EXPECT_EQ(Reason(history.Check(ALPHA, OrderOf(1, 10), all, START)),
              "exceeded max single order value");
    EXPECT_EQ(history.Times(ALPHA), nullptr);
    EXPECT_EQ(Reason(history.Check(ALPHA, OrderOf(1, 1), all, START)), "pass");
    EXPECT_EQ(Reason(history.Check(ALPHA, OrderOf(1, 1), all, START)), "exceeded max order rate");
    // The rate breach came first, so the count was not advanced by that order.
    EXPECT_EQ(*history.Count(ALPHA), 1);
}

// Runs orders at the given offsets (microseconds from START) under a rate limit and
// gives each outcome.
std::vector<std::string> RateRun(int limit, const std::vector<std::int64_t>& offsets) {
    RiskLimits rate;
    rate.maxRate = true;
    rate.maxRateNumber = limit;
    OrderLimits history;
    std::vector<std::string> outcomes;
    for (std::int64_t offset : offsets)
        outcomes.push_back(Reason(history.Check(ALPHA, OrderOf(1, 1), rate, START + offset)));
    return outcomes;
}

TEST(OrderLimits, RateCountsTheOrdersOfTheLastSecond) {
    const std::string pass = "pass", breach = "exceeded max order rate";
    EXPECT_EQ(RateRun(2, {0, 300'000, 600'000}), (std::vector<std::string>{pass, pass, breach}));
    EXPECT_EQ(RateRun(1, {0, 5 * SECOND}), (std::vector<std::string>{pass, pass}));
    EXPECT_EQ(RateRun(1, {0, SECOND - 1}), (std::vector<std::string>{pass, breach}));
    // A time exactly one second old still counts; a microsecond more and it is gone.
    EXPECT_EQ(RateRun(1, {0, SECOND}), (std::vector<std::string>{pass, breach}));
    EXPECT_EQ(RateRun(1, {0, SECOND + 1}), (std::vector<std::string>{pass, pass}));
    // A breaching order's time is kept, so it weighs on the next second too.
    EXPECT_EQ(RateRun(1, {0, 900'000, 1'500'000, 2'600'000}),
              (std::vector<std::string>{pass, breach, breach, pass}));
    // The first order of a history is never tested, even against a limit of 0.
    EXPECT_EQ(RateRun(0, {0, 5 * SECOND}), (std::vector<std::string>{pass, breach}));
}

TEST(OrderLimits, NumberCountsTheOrdersOfARun) {
    RiskLimits number;
    number.maxOrder = true;
    const struct { int limit; int firstBreach; } cases[] = {{3, 4}, {1, 2}, {0, 2}, {-1, 2}};
    for (const auto& c : cases) {
        number.maxOrderNumber = c.limit;
        OrderLimits history;
        int breachAt = 0;
        for (int n = 1; n <= 6 && !breachAt; ++n)
            if (history.Check(ALPHA, OrderOf(1, 1), number, START))
                breachAt = n;
        EXPECT_EQ(breachAt, c.firstBreach) << c.limit;
    }
}

TEST(OrderLimits, StrategiesKeepTheirOwnHistories) {
    RiskLimits both;
    both.maxRate = both.maxOrder = true;
    both.maxRateNumber = 1;
    both.maxOrderNumber = 1;
    OrderLimits history;
    EXPECT_EQ(history.Check(ALPHA, OrderOf(1, 1), both, START), nullptr);
    EXPECT_EQ(history.Check(BETA, OrderOf(1, 1), both, START), nullptr);
    EXPECT_EQ(*history.Count(ALPHA), 1);
    EXPECT_EQ(history.Times(BETA)->size(), 1u);
}

TEST(OrderLimits, ANewRunZeroesTheCountAndDropsTheTimes) {
    RiskLimits both;
    both.maxRate = both.maxOrder = true;
    both.maxRateNumber = 1;
    both.maxOrderNumber = 2;
    OrderLimits history;
    EXPECT_EQ(history.Check(ALPHA, OrderOf(1, 1), both, START), nullptr);
    EXPECT_EQ(history.Check(ALPHA, OrderOf(1, 1), both, START + 2 * SECOND), nullptr);
    EXPECT_EQ(*history.Count(ALPHA), 2);
    history.ResetRun(ALPHA);
    EXPECT_EQ(*history.Count(ALPHA), 0);
    EXPECT_EQ(history.Times(ALPHA), nullptr);
    // The rate history starts again untested; the count goes on from 0.
    EXPECT_EQ(history.Check(ALPHA, OrderOf(1, 1), both, START + 2 * SECOND), nullptr);
    EXPECT_EQ(*history.Count(ALPHA), 1);
    history.ResetRun(BETA);  // nothing to reset: no entry is made
    EXPECT_EQ(history.Count(BETA), nullptr);
}

}  // namespace
