// The calling conventions every candlestick pattern shares: index range and
// pointer checks, series shorter than the look-back, partial ranges, and
// the penetration parameter. The patterns are reached through the tool's
// registry, so each test covers every registered pattern.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "candle_fixtures.h"
#include "registry.h"
#include "ta/candles.h"

namespace {

using ta::candle_fixtures::kDefaultMarker;
using ta::tool::Call;
using ta::tool::Function;

// Random candles in steps of 1/8 (so prices and their sums are exact and
// ties against the thresholds are frequent), with every hand-made sequence
// that shows a pattern spliced in after its quiet candles: each pattern
// occurs at least once, amid bars it must not be confused by.
struct Bars {
    // Four parallel series of one length; bar i is open[i], high[i], low[i], close[i]. Only add()
    // appends to them, and it appends to all four at once, so they stay in step and their data()
    // pointers can be handed to a pattern as one set of prices.
    std::vector<double> open, high, low, close;

    // The layout is randomBarsBetween random bars, then, for each fixture that shows a pattern,
    // kQuietCandles quiet candles, the fixture's candles and another randomBarsBetween random
    // bars. The fixed seed makes the series identical on every run, so a failing bar index can be
    // reproduced.
    Bars(int randomBarsBetween, unsigned seed) {
        std::mt19937 random(seed);
        // A step is a whole number from -6 to 6 and a wick from 0 to 4. Scaled by 1/8 or 1/4
        // below, every price stays a multiple of 1/8.
        std::uniform_int_distribution<int> step(-6, 6);
        std::uniform_int_distribution<int> wick(0, 4);
        // Random bars continue from the last close, or from 100 when no bar exists yet, so there
        // is no jump at a splice.
        const auto addRandom = [&](int count) {
            double last = close.empty() ? 100.0 : close.back();
            for (int i = 0; i < count; ++i) {
                // The open is within 6/8 of the previous close, e.g. last 100 and step 3 give
                // 100.375.
                const double first = last + 0.125 * step(random);
                // The close moves from the previous close in quarter steps and is held at 1.0 or
                // above. For example, last 100 and step -6 give 98.5.
                last = std::max(1.0, last + 0.25 * step(random));
                // The high and low each extend the body by 0 to 1 in quarter steps, so low <=
                // min(open, close) and max(open, close) <= high for every random bar.
                add({first, std::max(first, last) + 0.25 * wick(random),
                     std::min(first, last) - 0.25 * wick(random), last});
            }
        };
        // The leading random bars come before the first fixture and give it bars ahead of its
        // quiet candles.
        addRandom(randomBarsBetween);
        for (const auto& fixture : ta::candle_fixtures::kCases) {
            // Near misses (expected 0) are left out, so every pattern that is spliced in is one
            // the series must show.
            if (fixture.expected == 0) continue;
            // The quiet run puts each sequence on the footing its candles were drawn for, whatever
            // random bars came before.
            for (int i = 0; i < ta::candle_fixtures::kQuietCandles; ++i)
                add(ta::candle_fixtures::kQuietCandle);
            for (const auto& candle : fixture.candles) add(candle);
            // The random bars after each sequence separate it from the next fixture's quiet run.
            addRandom(randomBarsBetween);
        }
    }

    // Appends one candle to each of the four series.
    void add(const ta::candle_fixtures::Bar& bar) {
        open.push_back(bar.open);
        high.push_back(bar.high);
        low.push_back(bar.low);
        close.push_back(bar.close);
    }
    // Counted by close; all four series have this length.
    int size() const { return static_cast<int>(close.size()); }
};

// Built on first use and then shared by every test. It has 20 random bars between sequences and
// seed 11. The partial-range test starts as late as bar 1234, so it depends on this series being
// longer than that.
const Bars& sampleBars() {
    static const Bars bars(20, 11);
    return bars;
}

// -7 and InternalError are values no call should leave behind. An output the pattern never wrote
// shows up as -7 rather than passing by chance.
struct Outcome {
    ta::RetCode ret = ta::InternalError;
    int begin = -7;
    int count = -7;
    std::vector<int> out;
};

// Runs one pattern over bars[startIdx..endIdx] through the registry's generic Call. param[0] is
// filled on every call, with the marker by default, so the same helper serves patterns with and
// without a penetration.
Outcome run(const Function& pattern, const Bars& bars, int startIdx, int endIdx,
        double penetration = kDefaultMarker) {
    Outcome result;
    // Every slot starts at -7, so entries past count are recognisable. The max with 1 keeps a real
    // buffer behind data() even when there are no bars.
    result.out.assign(std::max(bars.size(), 1), -7);
    Call call;
    call.startIdx = startIdx;
    call.endIdx = endIdx;
    call.price[ta::tool::Open] = bars.open.data();
    call.price[ta::tool::High] = bars.high.data();
    call.price[ta::tool::Low] = bars.low.data();
    call.price[ta::tool::Close] = bars.close.data();
    call.param[0] = penetration;
    call.outBegIdx = &result.begin;
    call.outNBElement = &result.count;
    call.intOut[0] = result.out.data();
    result.ret = pattern.call(call);
    return result;
}

// Built once, on first use, and shared by every test.
const ta::tool::Registry& registry() {
    static const ta::tool::Registry instance = ta::tool::buildRegistry();
    return instance;
}

// The registered patterns; with `withPenetration`, only those that take one.
std::vector<std::string> patternNames(bool withPenetration = false) {
    // rfind(prefix, 0) == 0 is a prefix test, so only names that start with "CDL" are kept.
    // withPenetration further keeps only functions that declare at least one parameter.
    std::vector<std::string> names;
    for (const Function& function : registry().functions())
        if (function.name.rfind("CDL", 0) == 0 && (!withPenetration || !function.params.empty()))
            names.push_back(function.name);
    return names;
}

// Names each instantiated case after its pattern instead of an index, so a failure names the
// pattern.
std::string caseName(const testing::TestParamInfo<std::string>& info) { return info.param; }

class PatternCalls : public testing::TestWithParam<std::string> {
protected:
    // find() is dereferenced unchecked. The parameters come from patternNames(), which takes them
    // from this same registry.
    const Function& pattern() const { return *registry().find(GetParam()); }
};

TEST_P(PatternCalls, RefusesBadIndexRanges) {
    const Bars& bars = sampleBars();
    // A negative start, a negative end and an end before the start (20 to 19) are each refused.
    // The last of these is reported as a bad end index.
    EXPECT_EQ(run(pattern(), bars, -1, 39).ret, ta::OutOfRangeStartIndex);
    EXPECT_EQ(run(pattern(), bars, 0, -1).ret, ta::OutOfRangeEndIndex);
    EXPECT_EQ(run(pattern(), bars, 20, 19).ret, ta::OutOfRangeEndIndex);
}

// The Call is filled by hand so that one pointer can be withdrawn at a time. First the Low series
// is null, then Low is restored and the output array is null, so each BadParam belongs to exactly
// one missing pointer.
TEST_P(PatternCalls, RefusesMissingSeriesAndOutputs) {
    const Bars& bars = sampleBars();
    Outcome result;
    result.out.resize(40);
    Call call;
    call.endIdx = 39;
    call.price[ta::tool::Open] = bars.open.data();
    call.price[ta::tool::High] = bars.high.data();
    call.price[ta::tool::Low] = nullptr;
    call.price[ta::tool::Close] = bars.close.data();
    call.param[0] = kDefaultMarker;
    call.outBegIdx = &result.begin;
    call.outNBElement = &result.count;
    call.intOut[0] = result.out.data();
    EXPECT_EQ(pattern().call(call), ta::BadParam);
    call.price[ta::tool::Low] = bars.low.data();
    call.intOut[0] = nullptr;
    EXPECT_EQ(pattern().call(call), ta::BadParam);
}

TEST_P(PatternCalls, FirstOutputComesRightAfterTheLookBack) {
    const Bars& bars = sampleBars();
    // The begin of a run over the whole series is the first bar with enough history, which is the
    // look-back. It must be positive, because each pattern judges against earlier bars.
    const int lookback = run(pattern(), bars, 0, bars.size() - 1).begin;
    ASSERT_GT(lookback, 0);

    // Ending one bar short of the look-back is still a success, with no output and begin 0. If the
    // look-back were 11, the range 0..10 would give count 0, and 0..11 would give one output at
    // bar 11.
    const Outcome tooShort = run(pattern(), bars, 0, lookback - 1);
    EXPECT_EQ(tooShort.ret, ta::Success);
    EXPECT_EQ(tooShort.begin, 0);
    EXPECT_EQ(tooShort.count, 0);

    const Outcome justEnough = run(pattern(), bars, 0, lookback);
    EXPECT_EQ(justEnough.ret, ta::Success);
    EXPECT_EQ(justEnough.begin, lookback);
    EXPECT_EQ(justEnough.count, 1);
}

// Thresholds come from the bars before each judged bar, and pattern state
// (the hikkake's pending setup) from the few bars before the range, so a
// partial range gives the matching part of a full run.
TEST_P(PatternCalls, PartialRangeMatchesTheFullRun) {
    const Bars& bars = sampleBars();
    // The full run must reach the last bar (begin + count == size) and flag the pattern somewhere.
    // Without a hit, the comparison below would only compare zeros.
    const Outcome full = run(pattern(), bars, 0, bars.size() - 1);
    ASSERT_EQ(full.ret, ta::Success);
    ASSERT_EQ(full.begin + full.count, bars.size());
    ASSERT_TRUE(std::any_of(full.out.begin(), full.out.begin() + full.count,
                            [](int value) { return value != 0; }))
        << "the series should show the pattern at least once";

    // Start 3 may lie inside the look-back, and the others fall at different points in the series.
    // The end stops 17 bars short of the last bar, so both edges of the range are cut.
    for (const int start : {3, 41, 250, 1234}) {
        const int end = bars.size() - 17;
        const Outcome part = run(pattern(), bars, start, end);
        ASSERT_EQ(part.ret, ta::Success);
        // A start inside the look-back is moved up to the first bar that has enough history, as in
        // the full run.
        ASSERT_EQ(part.begin, std::max(start, full.begin));
        ASSERT_EQ(part.begin + part.count, end + 1);
        // part.out[k] is bar part.begin + k, which the full run holds at part.begin - full.begin +
        // k. For example, if full.begin is 11 and part.begin is 41, k = 0 compares with
        // full.out[30].
        for (int k = 0; k < part.count; ++k)
            ASSERT_EQ(part.out[k], full.out[part.begin - full.begin + k])
                << "bar " << part.begin + k << " of a run from " << start;
    }
}

// One case per registered CDL pattern.
INSTANTIATE_TEST_SUITE_P(Registered, PatternCalls, testing::ValuesIn(patternNames()), caseName);

// Reuses pattern() but is instantiated only with patterns that take a penetration.
class PenetrationCalls : public PatternCalls {};

TEST_P(PenetrationCalls, DefaultMarkerAndRange) {
    const Bars& bars = sampleBars();
    // The marker must give exactly the outputs of passing the parameter's declared default by
    // value. 0 is accepted, and both -0.01 and 3.1e37 are refused, so the range is closed at 0 and
    // bounded above.
    const Outcome byMarker = run(pattern(), bars, 0, bars.size() - 1, kDefaultMarker);
    const Outcome byValue =
        run(pattern(), bars, 0, bars.size() - 1, pattern().params[0].defaultValue);
    ASSERT_EQ(byMarker.ret, ta::Success);
    EXPECT_EQ(byMarker.out, byValue.out);

    EXPECT_EQ(run(pattern(), bars, 0, bars.size() - 1, 0.0).ret, ta::Success);
    EXPECT_EQ(run(pattern(), bars, 0, bars.size() - 1, -0.01).ret, ta::BadParam);
    EXPECT_EQ(run(pattern(), bars, 0, bars.size() - 1, 3.1e37).ret, ta::BadParam);
}

INSTANTIATE_TEST_SUITE_P(Registered, PenetrationCalls, testing::ValuesIn(patternNames(true)),
                         caseName);

// How deep the reversal must reach decides the dark cloud cover.
TEST(CandlePenetration, DeeperPenetrationAsksForADeeperClose) {
    // Quiet candles, then a long white (body 5) and a black opening above
    // its high and closing 3 into its body.
    using ta::candle_fixtures::kQuietCandle;
    // kQuietCandles quiet candles, followed by the two candles of the pattern.
    const int quiet = ta::candle_fixtures::kQuietCandles;
    std::vector<double> open(quiet, kQuietCandle.open), high(quiet, kQuietCandle.high),
        low(quiet, kQuietCandle.low), close(quiet, kQuietCandle.close);
    // The white candle runs from 100 to 105 (body 5). The black one opens at 106, above the
    // white's 105.5 high, and closes at 102, i.e. 3 of the 5 points into the body, a penetration
    // of 0.6.
    open.insert(open.end(), {100.0, 106.0});
    high.insert(high.end(), {105.5, 106.1});
    low.insert(low.end(), {99.9, 101.9});
    close.insert(close.end(), {105.0, 102.0});
    // Index of the black candle, the bar being judged; the run covers 0..last.
    const int last = static_cast<int>(close.size()) - 1;
    // The output array ends at endIdx, so out[count - 1] is the verdict on the black candle.
    const auto judge = [&](double penetration) {
        std::vector<int> out(close.size());
        int begin = 0;
        int count = 0;
        EXPECT_EQ(ta::CDLDARKCLOUDCOVER(0, last, open.data(), high.data(), low.data(),
                                        close.data(), penetration, &begin, &count, out.data()),
                  ta::Success);
        return out[count - 1];
    };
    // A penetration of p needs a close below about 105 - 5p. With 0.5 the limit is 102.5 and with
    // 0.59 it is 102.05, so 102 qualifies (-100). With 0.61 the limit is 101.95, so 102 does not
    // (0).
    EXPECT_EQ(judge(0.5), -100);
    EXPECT_EQ(judge(0.59), -100);
    EXPECT_EQ(judge(0.61), 0);
}

TEST(CandlePenetration, LookBackRefusesABadPenetration) {
    using Lookback = int (*)(double);
    // The seven look-back functions of the patterns that take a penetration. A negative value is
    // refused with -1. The marker gives the same look-back as 0.3, and 0 is a valid value with a
    // positive look-back.
    for (const Lookback lookback :
         {&ta::CDLABANDONEDBABY_Lookback, &ta::CDLDARKCLOUDCOVER_Lookback,
          &ta::CDLEVENINGDOJISTAR_Lookback, &ta::CDLEVENINGSTAR_Lookback,
          &ta::CDLMATHOLD_Lookback, &ta::CDLMORNINGDOJISTAR_Lookback,
          &ta::CDLMORNINGSTAR_Lookback}) {
        EXPECT_EQ(lookback(-1.0), -1);
        EXPECT_EQ(lookback(kDefaultMarker), lookback(0.3));
        EXPECT_GT(lookback(0.0), 0);
    }
}

}  // namespace
