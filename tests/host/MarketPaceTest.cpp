// The terminal's market pace, on a clock the test moves: N events a second on average
// however late or irregular the ticks that ask, owed events carried over when a tick
// steps fewer, and a backlog of more than one second forgotten.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "host/terminal/MarketPace.h"

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using Clock = MarketPace::Clock;

const Clock::time_point START{std::chrono::hours(1)};

// Asks at each of `ticks` (offsets from the start) and steps everything owed.
long StepAllOwed(MarketPace& pace, const std::vector<microseconds>& ticks) {
    long total = 0;
    for (const microseconds tick : ticks) {
        const long owed = pace.Owed(START + tick);
        EXPECT_GE(owed, 0);
        pace.Took(owed);
        total += owed;
    }
    return total;
}

// Ticks every `period`, each `late` after it is due, the lateness piling up as with a
// timer re-armed after each tick's work, until `end`.
std::vector<microseconds> DriftingTicks(microseconds period, microseconds late,
                                        microseconds end) {
    std::vector<microseconds> ticks;
    for (microseconds at = period + late; at <= end; at += period + late) ticks.push_back(at);
    ticks.push_back(end);
    return ticks;
}

struct RateCase {
    long eventsPerSecond;
    microseconds period;
    microseconds late;
    long expected;  // events over 10 s
};

TEST(MarketPace, DeliversTheRateOnAverageHoweverLateTheTicks) {
    const microseconds tenSeconds = std::chrono::seconds(10);
    const std::vector<RateCase> cases = {
        {20, milliseconds(10), microseconds(0), 200},
        {150, milliseconds(10), microseconds(0), 1500},  // 1.5 an interval
        {100, milliseconds(10), milliseconds(4), 1000},  // every tick 40% late
        {1000, milliseconds(10), milliseconds(7), 10000},
        {33, milliseconds(10), microseconds(2500), 330},
        {5000, milliseconds(13), microseconds(900), 50000},
    };
    for (const RateCase& c : cases) {
        MarketPace pace(c.eventsPerSecond, START);
        EXPECT_EQ(StepAllOwed(pace, DriftingTicks(c.period, c.late, tenSeconds)), c.expected)
            << c.eventsPerSecond << " a second, ticks " << c.late.count() << " us late";
    }
}

TEST(MarketPace, OwesNothingBeforeAnEventIsDueAndNothingTwice) {
    MarketPace pace(100, START);
    EXPECT_EQ(pace.Owed(START), 0);
    EXPECT_EQ(pace.Owed(START + milliseconds(9)), 0);
    EXPECT_EQ(pace.Owed(START + milliseconds(10)), 1);
    pace.Took(1);
    EXPECT_EQ(pace.Owed(START + milliseconds(19)), 0);
    EXPECT_EQ(pace.Owed(START + milliseconds(45)), 3);
}

TEST(MarketPace, CarriesOverWhatATickDidNotStep) {
    MarketPace pace(1000, START);
    EXPECT_EQ(pace.Owed(START + milliseconds(100)), 100);
    pace.Took(30);  // the tick ran out of time
    EXPECT_EQ(pace.Owed(START + milliseconds(100)), 70);
    pace.Took(70);
    EXPECT_EQ(pace.Owed(START + milliseconds(110)), 10);
}

TEST(MarketPace, ForgetsWhatIsMoreThanOneSecondBehind) {
    MarketPace pace(200, START);
    // A machine stalled for five seconds gets one second's worth, then the rate again.
    EXPECT_EQ(pace.Owed(START + std::chrono::seconds(5)), 200);
    pace.Took(200);
    EXPECT_EQ(pace.Owed(START + std::chrono::seconds(5)), 0);
    EXPECT_EQ(pace.Owed(START + std::chrono::seconds(5) + milliseconds(100)), 20);
}

TEST(MarketPace, HoldsTheRateToItsRange) {
    MarketPace slowest(0, START);
    EXPECT_EQ(slowest.Owed(START + std::chrono::seconds(1)), 1);
    MarketPace fastest(MarketPace::MOST_PER_SECOND * 10, START);
    EXPECT_EQ(fastest.Owed(START + milliseconds(1)), MarketPace::MOST_PER_SECOND / 1000);
}

}  // namespace
