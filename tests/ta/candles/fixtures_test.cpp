// Every candlestick pattern judged on its hand-made sequences (see
// candle_fixtures.h): the sequence that shows it and its near miss.
#include <gtest/gtest.h>

#include <vector>

#include "candle_fixtures.h"

namespace {

using namespace ta::candle_fixtures;

// Runs every candlestick fixture case through its pattern function and checks the value it gives
// for the final candle. Each case's candles are placed after kQuietCandles copies of kQuietCandle
// and then split into open, high, low and close columns. The pattern is called over the whole
// series, and its output must end exactly at the last bar.
struct Columns {
    std::vector<double> open, high, low, close;
};

Columns series(const std::vector<Bar>& candles) {
    Columns columns;
    std::vector<Bar> bars(kQuietCandles, kQuietCandle);
    bars.insert(bars.end(), candles.begin(), candles.end());
    for (const Bar& bar : bars) {
        columns.open.push_back(bar.open);
        columns.high.push_back(bar.high);
        columns.low.push_back(bar.low);
        columns.close.push_back(bar.close);
    }
    return columns;
}

class CandleFixture : public testing::TestWithParam<FixtureCase> {};

TEST_P(CandleFixture, JudgesTheLastCandle) {
    const FixtureCase& fixture = GetParam();
    const Columns columns = series(fixture.candles);
    const int bars = static_cast<int>(columns.close.size());
    std::vector<int> out(bars, -1);
    int begin = -1;
    int count = -1;
    ASSERT_EQ(fixture.pattern(0, bars - 1, columns.open.data(), columns.high.data(),
                              columns.low.data(), columns.close.data(), &begin, &count,
                              out.data()),
              ta::Success);
    ASSERT_GT(count, 0);
    // Because begin + count equals the bar count, the last output, out[count - 1], belongs to the
    // fixture's final candle.
    ASSERT_EQ(begin + count, bars);
    EXPECT_EQ(out[count - 1], fixture.expected);
}

INSTANTIATE_TEST_SUITE_P(Patterns, CandleFixture, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FixtureCase>& info) {
                             return info.param.name;
                         });

}  // namespace
