// Index ranges, parameter ranges and the default-value markers.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "registry.h"
#include "ta/ta.h"
#include "test_series.h"

namespace {

using ta::RetCode;
using ta::test::Bars;
using ta::test::RegistryCall;

// Checks how functions treat their arguments: bad index ranges, ranges shorter than the look-back,
// sub-ranges with exactly sized output arrays, out-of-range and null parameters, and the markers
// that ask for defaults. The range tests loop over every registered function through RegistryCall.
// The parameter tests call the library entry points and their look-back functions directly. The
// registry is built on first use and kept for all tests.
const ta::tool::Registry& registry() {
    static const ta::tool::Registry instance = ta::tool::buildRegistry();
    return instance;
}

struct RangeCase {
    int startIdx;
    int endIdx;
    RetCode expected;
};

// Every registered function refuses a bad range the same way, before looking
// at anything else.
TEST(IndexRange, EveryFunctionRefusesBadRanges) {
    const Bars bars(50);
    // The start index is checked first: {-3, -1} also has a bad end but must report the start,
    // while {5, 4} has a valid start and fails only because its end lies before it.
    const RangeCase cases[] = {
        {0, -1, ta::OutOfRangeEndIndex},   // the empty series the system passes
        {-1, 10, ta::OutOfRangeStartIndex},
        {5, 4, ta::OutOfRangeEndIndex},
        {-3, -1, ta::OutOfRangeStartIndex},
    };
    // An empty registry would let the loop below pass without testing anything.
    ASSERT_FALSE(registry().functions().empty());
    for (const auto& function : registry().functions()) {
        for (const RangeCase& range : cases) {
            RegistryCall call(function, bars, range.startIdx, range.endIdx);
            EXPECT_EQ(function.call(call.call), range.expected)
                << function.name << " start " << range.startIdx << " end " << range.endIdx;
        }
    }
}

// A range shorter than the look-back succeeds without output.
TEST(IndexRange, ShortSeriesSucceedsWithNoOutput) {
    const Bars bars(3);
    for (const char* name : {"SMA", "EMA", "WMA", "DEMA", "TEMA", "TRIMA", "KAMA", "MAMA", "T3",
                             "MA", "MAVP", "BOLL", "BETA", "CORREL", "LINEARREG", "TSF",
                             "STDDEV", "VAR", "MIN", "MAX", "MINMAXINDEX", "SUM"}) {
        const auto* function = registry().find(name);
        ASSERT_NE(function, nullptr) << name;
        // Three bars span indices 0 to 2, fewer than any of these functions needs, so the call
        // succeeds with no output and begIdx 0.
        RegistryCall call(*function, bars, 0, bars.size() - 1);
        EXPECT_EQ(function->call(call.call), ta::Success) << name;
        EXPECT_EQ(call.begIdx, 0) << name;
        EXPECT_EQ(call.nbElement, 0) << name;
    }
}

// Any sub-range of the series: outputs stay inside the range's bars and
// inside an output array sized for exactly that range (a sanitizer build
// turns any write or read beyond into a failure).
TEST(IndexRange, SubRangesStayWithinTheirBars) {
    const Bars bars(260);
    const int n = bars.size();
    // The list mixes the full series, single-bar ranges at both ends, a two-bar range, and ranges
    // that start past the look-back.
    const int ranges[][2] = {{0, n - 1}, {0, 0}, {n - 1, n - 1}, {37, 90}, {100, 259}, {5, 6}};
    for (const auto& function : registry().functions()) {
        for (const auto& range : ranges) {
            const int startIdx = range[0];
            const int endIdx = range[1];
            const int span = endIdx - startIdx + 1;
            RegistryCall call(function, bars, startIdx, endIdx);
            std::vector<double> reals[3];
            std::vector<int> ints[3];
            // All three real and integer outputs are pointed at arrays of exactly span elements,
            // replacing the buffers RegistryCall set up, so a value written past the range lands
            // outside its array.
            for (int k = 0; k < 3; ++k) {
                reals[k].assign(span, 0.0);
                ints[k].assign(span, 0);
                call.call.realOut[k] = reals[k].data();
                call.call.intOut[k] = ints[k].data();
            }
            const std::string label = function.name + " [" + std::to_string(startIdx) + ", " +
                                      std::to_string(endIdx) + "]";
            ASSERT_EQ(function.call(call.call), ta::Success) << label;
            ASSERT_GE(call.nbElement, 0) << label;
            ASSERT_LE(call.nbElement, span) << label;
            if (call.nbElement > 0) {
                EXPECT_GE(call.begIdx, startIdx) << label;
                // Output must end at endIdx: for [37, 90] the span is 54, so at most 54 values
                // come back and the last one is for bar 90.
                EXPECT_EQ(call.begIdx + call.nbElement - 1, endIdx) << label;
            } else {
                // With no output, begIdx must be 0, as in the short-series test above.
                EXPECT_EQ(call.begIdx, 0) << label;
            }
        }
    }
}

// Pairs a refused call's return code with its look-back result, so both can be checked under one
// label.
struct Refusal {
    std::string label;
    RetCode code;  // what the call returned
    int lookback;  // what the matching look-back function returned
};

TEST(Parameters, OutOfRangeValuesAreRefused) {
    using namespace ta;
    const Bars bars(200);
    const double* in = bars.close().data();
    const double* periods = bars.periods.data();
    const int e = bars.size() - 1;
    std::vector<double> first(200), second(200), third(200);
    std::vector<int> indices(200);
    double* o = first.data();
    double* o2 = second.data();
    double* o3 = third.data();
    int b = 0;
    int n = 0;
    // Every call writes into the same b, n and output arrays; only the return codes and look-back
    // values are compared, so these shared outputs are not read.
    const Refusal refusals[] = {
        {"SMA 1", SMA(0, e, in, 1, &b, &n, o), SMA_Lookback(1)},
        {"EMA 1", EMA(0, e, in, 1, &b, &n, o), EMA_Lookback(1)},
        {"WMA 1", WMA(0, e, in, 1, &b, &n, o), WMA_Lookback(1)},
        {"DEMA 1", DEMA(0, e, in, 1, &b, &n, o), DEMA_Lookback(1)},
        {"TEMA 1", TEMA(0, e, in, 1, &b, &n, o), TEMA_Lookback(1)},
        {"TRIMA 1", TRIMA(0, e, in, 1, &b, &n, o), TRIMA_Lookback(1)},
        {"KAMA 1", KAMA(0, e, in, 1, &b, &n, o), KAMA_Lookback(1)},
        {"T3 1", T3(0, e, in, 1, 0.7, &b, &n, o), T3_Lookback(1, 0.7)},
        {"T3 vfactor 1.5", T3(0, e, in, 5, 1.5, &b, &n, o), T3_Lookback(5, 1.5)},
        {"SMA 100001", SMA(0, e, in, 100001, &b, &n, o), SMA_Lookback(100001)},
        {"MA period 0", MA(0, e, in, 0, 0, &b, &n, o), MA_Lookback(0, 0)},
        {"MA type 9", MA(0, e, in, 10, 9, &b, &n, o), MA_Lookback(10, 9)},
        {"MA type -1", MA(0, e, in, 10, -1, &b, &n, o), MA_Lookback(10, -1)},
        {"MAMA fast 1.0", MAMA(0, e, in, 1.0, 0.05, &b, &n, o, o2), MAMA_Lookback(1.0, 0.05)},
        {"MAMA slow 0", MAMA(0, e, in, 0.5, 0.0, &b, &n, o, o2), MAMA_Lookback(0.5, 0.0)},
        {"MAVP min > max", MAVP(0, e, in, periods, 20, 10, 0, &b, &n, o), MAVP_Lookback(20, 10, 0)},
        {"MAVP min 1", MAVP(0, e, in, periods, 1, 10, 0, &b, &n, o), MAVP_Lookback(1, 10, 0)},
        {"MAVP type 9", MAVP(0, e, in, periods, 2, 10, 9, &b, &n, o), MAVP_Lookback(2, 10, 9)},
        {"BBANDS type 9", BBANDS(0, e, in, 5, 2, 2, 9, &b, &n, o, o2, o3),
         BBANDS_Lookback(5, 2, 2, 9)},
        {"BBANDS 1", BBANDS(0, e, in, 1, 2, 2, 0, &b, &n, o, o2, o3), BBANDS_Lookback(1, 2, 2, 0)},
        {"BBANDS dev 4e37", BBANDS(0, e, in, 5, 4e37, 2, 0, &b, &n, o, o2, o3),
         BBANDS_Lookback(5, 4e37, 2, 0)},
        {"STDDEV 1", STDDEV(0, e, in, 1, 1.0, &b, &n, o), STDDEV_Lookback(1, 1.0)},
        {"VAR 0", VAR(0, e, in, 0, 1.0, &b, &n, o), VAR_Lookback(0, 1.0)},
        {"BETA 0", BETA(0, e, in, in, 0, &b, &n, o), BETA_Lookback(0)},
        {"CORREL 0", CORREL(0, e, in, in, 0, &b, &n, o), CORREL_Lookback(0)},
        {"LINEARREG 1", LINEARREG(0, e, in, 1, &b, &n, o), LINEARREG_Lookback(1)},
        {"TSF 1", TSF(0, e, in, 1, &b, &n, o), TSF_Lookback(1)},
        {"MAX 1", MAX(0, e, in, 1, &b, &n, o), MAX_Lookback(1)},
        {"MININDEX 1", MININDEX(0, e, in, 1, &b, &n, indices.data()), MININDEX_Lookback(1)},
        {"SUM 1", SUM(0, e, in, 1, &b, &n, o), SUM_Lookback(1)},
    };
    // Each bad parameter must be refused in both places: the call returns BadParam and the
    // look-back function returns -1. For example, period 1 is refused for these functions, MA
    // types 9 and -1 are refused while the tests below use 0 to 8, and SMA's period 100001 is
    // refused.
    for (const Refusal& refusal : refusals) {
        EXPECT_EQ(refusal.code, ta::BadParam) << refusal.label;
        EXPECT_EQ(refusal.lookback, -1) << refusal.label;
    }
}

TEST(Parameters, NullPointersAreRefused) {
    std::vector<double> out(10);
    int begIdx = 0;
    int nbElement = 0;
    const std::vector<double> in(10, 1.0);
    // A null first input, a null output and a null second input each give BadParam.
    EXPECT_EQ(ta::SMA(0, 9, nullptr, 3, &begIdx, &nbElement, out.data()), ta::BadParam);
    EXPECT_EQ(ta::SMA(0, 9, in.data(), 3, &begIdx, &nbElement, nullptr), ta::BadParam);
    EXPECT_EQ(ta::ADD(0, 9, in.data(), nullptr, &begIdx, &nbElement, out.data()), ta::BadParam);
}

// Callers may pass INT_MIN or -4e37 to ask for a parameter's default.
TEST(Parameters, DefaultMarkersSelectTheDefaults) {
    const Bars bars(120);
    const double* in = bars.close().data();
    std::vector<double> marked(120), explicitDefault(120);
    int b1 = 0, n1 = 0, b2 = 0, n2 = 0;
    // INT_MIN as the period selects 30: the marked run matches an explicit period-30 run bar for
    // bar, and the look-back is 30 - 1 = 29.
    ASSERT_EQ(ta::SMA(0, 119, in, INT_MIN, &b1, &n1, marked.data()), ta::Success);
    ASSERT_EQ(ta::SMA(0, 119, in, 30, &b2, &n2, explicitDefault.data()), ta::Success);
    EXPECT_EQ(b1, b2);
    EXPECT_EQ(n1, n2);
    EXPECT_EQ(marked, explicitDefault);
    EXPECT_EQ(ta::SMA_Lookback(INT_MIN), 29);

    // For STDDEV both the period and the deviation take their markers, and the result equals
    // period 5 with deviation 1.0.
    ASSERT_EQ(ta::STDDEV(0, 119, in, INT_MIN, -4e37, &b1, &n1, marked.data()), ta::Success);
    ASSERT_EQ(ta::STDDEV(0, 119, in, 5, 1.0, &b2, &n2, explicitDefault.data()), ta::Success);
    EXPECT_EQ(n1, n2);
    EXPECT_EQ(marked, explicitDefault);
    EXPECT_EQ(ta::MA_Lookback(INT_MIN, INT_MIN), 29);  // period 30, simple average
}

// MA with period 1 is the series itself, for every type.
TEST(Parameters, MovingAverageOfOneBarCopiesTheInput) {
    const Bars bars(40);
    // Each of the types 0 to 8 must have look-back 0 at period 1 and return the input unchanged.
    for (int type = 0; type <= 8; ++type) {
        std::vector<double> out(40);
        int begIdx = -1, nbElement = -1;
        ASSERT_EQ(ta::MA(5, 39, bars.close().data(), 1, type, &begIdx, &nbElement, out.data()),
                  ta::Success);
        EXPECT_EQ(ta::MA_Lookback(1, type), 0);
        // The range 5 to 39 holds 35 bars; with no look-back, each bar gives an output, starting
        // at bar 5.
        EXPECT_EQ(begIdx, 5);
        ASSERT_EQ(nbElement, 35);
        for (int i = 0; i < nbElement; ++i) EXPECT_EQ(out[i], bars.close()[5 + i]);
    }
}

}  // namespace
