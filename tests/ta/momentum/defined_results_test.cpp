// Results checked against the indicators' definitions: the parameter sets
// where the reference library misbehaves (computed soundly here), parameter
// order independence, and the windowed extremes against a plain rescan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "family_harness.h"
#include "ta/momentum.h"
#include "ta/volatility.h"

namespace ta::testing {
namespace {

// Bar count shared by the fixture's series and every output buffer.
constexpr int kBars = 400;

// Output buffers sized for every bar. beg and nb stay -1 until a function sets them.
struct Output {
    int beg = -1;
    int nb = -1;
    std::vector<double> values[3];
    Output() {
        for (auto& v : values) v.assign(kBars, 0.0);
    }
    // Returns only the nb values written, so comparisons ignore the untouched zero tail.
    std::vector<double> first(int k) const {
        return {values[k].begin(), values[k].begin() + nb};
    }
};

// Declares bars before the column pointers so the pointers are taken from an already built series.
// Reordering the members would take them from an unconstructed one.
class DefinedResults : public ::testing::Test {
protected:
    Bars bars{kBars, 11};
    const double* high = bars.column[tool::High].data();
    const double* low = bars.column[tool::Low].data();
    const double* close = bars.column[tool::Close].data();
    const int last = kBars - 1;
};

// Period 1 averages nothing away: TRIX is the one-bar rate of change.
TEST_F(DefinedResults, TrixOfPeriodOneIsTheOneBarRateOfChange) {
    Output trix;
    Output roc;
    ASSERT_EQ(TRIX(0, last, close, 1, &trix.beg, &trix.nb, trix.values[0].data()), Success);
    ASSERT_EQ(ROC(0, last, close, 1, &roc.beg, &roc.nb, roc.values[0].data()), Success);
    // Period 1 still needs the previous close, so the lookback is 1 and output starts at bar 1.
    EXPECT_EQ(TRIX_Lookback(1), 1);
    EXPECT_EQ(trix.beg, 1);
    EXPECT_EQ(trix.nb, kBars - 1);
    EXPECT_EQ(trix.first(0), roc.first(0));
}

// A signal period of 1 makes the signal line the MACD line itself.
TEST_F(DefinedResults, SignalPeriodOneRepeatsTheMacdLine) {
    Output macd;
    Output fixed;
    // Lookback 25 comes from the slow period 26 minus 1; a signal period of 1 adds nothing.
    ASSERT_EQ(MACD(0, last, close, 12, 26, 1, &macd.beg, &macd.nb, macd.values[0].data(),
                   macd.values[1].data(), macd.values[2].data()),
              Success);
    ASSERT_EQ(MACDFIX(0, last, close, 1, &fixed.beg, &fixed.nb, fixed.values[0].data(),
                      fixed.values[1].data(), fixed.values[2].data()),
              Success);
    for (const Output* out : {&macd, &fixed}) {
        EXPECT_EQ(out->beg, 25);
        EXPECT_EQ(out->nb, kBars - 25);
        // With the signal equal to the MACD line, the histogram (MACD minus signal) must be
        // exactly zero.
        EXPECT_EQ(out->first(1), out->first(0));
        for (double hist : out->first(2)) EXPECT_EQ(hist, 0.0);
    }
    EXPECT_EQ(MACD_Lookback(12, 26, 1), 25);
    EXPECT_EQ(MACDFIX_Lookback(1), 25);
}

// With every period 1 each bar stands alone: 100 * buying pressure / range.
TEST_F(DefinedResults, UltimateOscillatorOfSingleBars) {
    Output out;
    ASSERT_EQ(ULTOSC(0, last, high, low, close, 1, 1, 1, &out.beg, &out.nb,
                     out.values[0].data()),
              Success);
    EXPECT_EQ(ULTOSC_Lookback(1, 1, 1), 1);
    ASSERT_EQ(out.beg, 1);
    ASSERT_EQ(out.nb, kBars - 1);
    for (int bar = 1; bar <= last; ++bar) {
        const double trueLow = std::min(low[bar], close[bar - 1]);
        const double trueHigh = std::max(high[bar], close[bar - 1]);
        const double range = trueHigh - trueLow;
        // Example: previous close 10, high 11, low 9.5 and close 10.5 give a true range from 9.5
        // to 11, so 100 * 1 / 1.5 = 66.67. A zero range gives 0.
        const double expected = range == 0.0 ? 0.0 : 100.0 * (close[bar] - trueLow) / range;
        EXPECT_NEAR(out.values[0][bar - 1], expected, 1e-9) << "bar " << bar;
    }
}

// With period 1 nothing is smoothed, so NATR must equal the true range as a percentage of the
// close, starting at the same bar with the same count.
TEST_F(DefinedResults, NormalisedRangeOfPeriodOneIsTheTrueRangeInPercent) {
    Output natr;
    Output range;
    ASSERT_EQ(NATR(0, last, high, low, close, 1, &natr.beg, &natr.nb, natr.values[0].data()),
              Success);
    ASSERT_EQ(TRANGE(0, last, high, low, close, &range.beg, &range.nb, range.values[0].data()),
              Success);
    ASSERT_EQ(natr.beg, range.beg);
    ASSERT_EQ(natr.nb, range.nb);
    for (int i = 0; i < natr.nb; ++i)
        EXPECT_DOUBLE_EQ(natr.values[0][i], range.values[0][i] / close[natr.beg + i] * 100.0);
}

// Without smoothing each bar stands alone: its dominant move, and for the
// indicators that move as a fraction of the bar's true range.
TEST_F(DefinedResults, DirectionalMovementOfPeriodOneIsTheBarsOwnMove) {
    Output plusDM, minusDM, plusDI, minusDI;
    ASSERT_EQ(PLUS_DM(0, last, high, low, 1, &plusDM.beg, &plusDM.nb, plusDM.values[0].data()),
              Success);
    ASSERT_EQ(MINUS_DM(0, last, high, low, 1, &minusDM.beg, &minusDM.nb,
                       minusDM.values[0].data()),
              Success);
    ASSERT_EQ(PLUS_DI(0, last, high, low, close, 1, &plusDI.beg, &plusDI.nb,
                      plusDI.values[0].data()),
              Success);
    ASSERT_EQ(MINUS_DI(0, last, high, low, close, 1, &minusDI.beg, &minusDI.nb,
                       minusDI.values[0].data()),
              Success);
    for (const Output* out : {&plusDM, &minusDM, &plusDI, &minusDI}) {
        ASSERT_EQ(out->beg, 1);
        ASSERT_EQ(out->nb, kBars - 1);
    }
    for (int bar = 1; bar <= last; ++bar) {
        const double up = high[bar] - high[bar - 1];
        const double down = low[bar - 1] - low[bar];
        // A move counts only if it is positive and strictly larger than the opposite move. For
        // example, high 10 to 10.5 and low 9 to 8.5 tie at 0.5, so both plus and minus are 0.
        const double plus = up > 0 && up > down ? up : 0.0;
        const double minus = down > 0 && down > up ? down : 0.0;
        const double range = std::max(high[bar], close[bar - 1]) - std::min(low[bar], close[bar - 1]);
        const int k = bar - 1;
        EXPECT_EQ(plusDM.values[0][k], plus) << "bar " << bar;
        EXPECT_EQ(minusDM.values[0][k], minus) << "bar " << bar;
        EXPECT_DOUBLE_EQ(plusDI.values[0][k], range == 0.0 ? 0.0 : plus / range) << "bar " << bar;
        EXPECT_DOUBLE_EQ(minusDI.values[0][k], range == 0.0 ? 0.0 : minus / range) << "bar " << bar;
    }
}

// ULTOSC must give the same values whatever order its three periods come in. MACD must give
// identical lines when the fast and slow periods are swapped.
TEST_F(DefinedResults, PeriodOrderDoesNotMatter) {
    Output sorted;
    Output shuffled;
    ASSERT_EQ(ULTOSC(0, last, high, low, close, 7, 14, 28, &sorted.beg, &sorted.nb,
                     sorted.values[0].data()),
              Success);
    ASSERT_EQ(ULTOSC(0, last, high, low, close, 28, 7, 14, &shuffled.beg, &shuffled.nb,
                     shuffled.values[0].data()),
              Success);
    EXPECT_EQ(shuffled.first(0), sorted.first(0));

    Output macd;
    Output swapped;
    ASSERT_EQ(MACD(0, last, close, 12, 26, 9, &macd.beg, &macd.nb, macd.values[0].data(),
                   macd.values[1].data(), macd.values[2].data()),
              Success);
    ASSERT_EQ(MACD(0, last, close, 26, 12, 9, &swapped.beg, &swapped.nb,
                   swapped.values[0].data(), swapped.values[1].data(),
                   swapped.values[2].data()),
              Success);
    EXPECT_EQ(swapped.beg, macd.beg);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(swapped.first(k), macd.first(k));
}

// Aroon counts bars since the latest highest high / lowest low of the last
// period + 1 bars; the quarter-step walk has many ties.
TEST_F(DefinedResults, AroonMatchesARescanOfEveryWindow) {
    // Each window spans period + 1 bars. The >= and <= comparisons pick the latest bar on ties.
    // For example, at period 5 a highest high 2 bars ago gives 20 * (5 - 2) = 60 on the up line in
    // values[1].
    for (int period : {2, 5, 25, 120}) {
        Output out;
        ASSERT_EQ(AROON(0, last, high, low, period, &out.beg, &out.nb, out.values[0].data(),
                        out.values[1].data()),
                  Success);
        ASSERT_EQ(out.beg, period);
        const double factor = 100.0 / period;
        for (int today = period; today <= last; ++today) {
            int highest = today - period;
            int lowest = today - period;
            for (int bar = today - period; bar <= today; ++bar) {
                if (high[bar] >= high[highest]) highest = bar;
                if (low[bar] <= low[lowest]) lowest = bar;
            }
            const int k = today - period;
            EXPECT_EQ(out.values[1][k], factor * (period - (today - highest)));
            EXPECT_EQ(out.values[0][k], factor * (period - (today - lowest)));
        }
    }
}

TEST_F(DefinedResults, WilliamsAndStochasticMatchARescanOfEveryWindow) {
    // A fast-D period of 1 makes fast D equal to fast K exactly, which the last check of each bar
    // relies on.
    for (int period : {2, 9, 60}) {
        Output willr;
        Output stoch;
        ASSERT_EQ(WILLR(0, last, high, low, close, period, &willr.beg, &willr.nb,
                        willr.values[0].data()),
                  Success);
        ASSERT_EQ(STOCHF(0, last, high, low, close, period, 1, 0, &stoch.beg, &stoch.nb,
                         stoch.values[0].data(), stoch.values[1].data()),
                  Success);
        ASSERT_EQ(willr.beg, period - 1);
        ASSERT_EQ(stoch.beg, period - 1);
        for (int today = period - 1; today <= last; ++today) {
            const double highest = *std::max_element(high + today - period + 1, high + today + 1);
            const double lowest = *std::min_element(low + today - period + 1, low + today + 1);
            const double range = highest - lowest;
            const int k = today - (period - 1);
            // A flat window, with highest equal to lowest, must give 0 rather than dividing by
            // zero.
            EXPECT_NEAR(willr.values[0][k], range == 0 ? 0.0 : -100.0 * (highest - close[today]) / range, 1e-9);
            EXPECT_NEAR(stoch.values[0][k], range == 0 ? 0.0 : 100.0 * (close[today] - lowest) / range, 1e-9);
            EXPECT_EQ(stoch.values[1][k], stoch.values[0][k]);
        }
    }
}

// Functions without a running seed give the same values whatever the start.
TEST_F(DefinedResults, LaterStartRepeatsTheTailOfTheWholeRun) {
    // Each named function recomputes from its own window, so a run starting at bar 150 must
    // reproduce the whole run's values from bar 150 on.
    for (const char* name : {"MOM", "ROC", "AROON", "AROONOSC", "WILLR", "CCI", "BOP",
                             "TRANGE", "STOCHF", "ULTOSC"}) {
        Bars copy = bars;
        const Result whole = run(name, copy, 0, last);
        const Result tail = run(name, copy, 150, last);
        ASSERT_EQ(tail.ret, Success) << name;
        // Aligns the two runs. If the whole run starts output at bar 14, tail index 0 (bar 150)
        // matches whole index 136.
        const int skip = 150 - whole.begIdx;
        for (size_t k = 0; k < whole.reals.size(); ++k) {
            // Empty output slots belong to outputs the function does not have.
            if (whole.reals[k].empty()) continue;
            ASSERT_EQ(tail.reals[k].size(), whole.reals[k].size() - skip) << name;
            // Running sums restarted elsewhere may round differently.
            for (size_t i = 0; i < tail.reals[k].size(); ++i)
                EXPECT_NEAR(tail.reals[k][i], whole.reals[k][i + skip],
                            1e-9 * std::max(1.0, std::fabs(whole.reals[k][i + skip])))
                    << name << " output " << k << " value " << i;
        }
    }
}

// A NaN poisons the measured cycle; the phase-based functions still stay
// within their tables and the series, and report every bar.
TEST_F(DefinedResults, CycleFunctionsSurviveAnUndefinedPrice) {
    for (const char* name : {"HT_DCPERIOD", "HT_DCPHASE", "HT_PHASOR", "HT_SINE",
                             "HT_TRENDLINE", "HT_TRENDMODE"}) {
        Bars poisoned = bars;
        // Makes the close at bar 100 NaN, inside the series and after the functions' start.
        poisoned.column[tool::Close][100] = std::nan("");
        const Result result = run(name, poisoned, 0, last);
        EXPECT_EQ(result.ret, Success) << name;
        // Every bar from the lookback to the end must still get a value; no output may be dropped
        // after the NaN.
        EXPECT_EQ(result.nbElement, kBars - result.begIdx) << name;
    }
}

}  // namespace
}  // namespace ta::testing
