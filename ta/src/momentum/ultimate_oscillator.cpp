// Ultimate Oscillator: buying pressure (close above the true low) over true
// range, averaged over three periods weighted 4:2:1 from shortest to longest.
#include <algorithm>
#include <cmath>
#include <vector>

#include "momentum/arguments.h"
#include "ta/momentum.h"
#include "volatility/true_range.h"

namespace ta {
namespace {

constexpr int kDefaultPeriods[3] = {7, 14, 28};

bool resolvePeriods(int periods[3]) {
    for (int i = 0; i < 3; ++i)
        if (!impl::resolvePeriod(periods[i], kDefaultPeriods[i], 1)) return false;
    std::sort(periods, periods + 3);
    return true;
}

// Buying pressure and true range of one bar, which needs the previous close.
struct Terms {
    double pressure;
    double range;
};

Terms termsOf(const double* high, const double* low, const double* close, int bar) {
    const double previousClose = close[bar - 1];
    const double trueLow = std::min(low[bar], previousClose);
    return {close[bar] - trueLow, impl::trueRange(high[bar], low[bar], previousClose)};
}

// Running sums of the terms over one period.
struct Window {
    int trailing = 0;  // the oldest bar in the sums
    double pressure = 0.0;
    double range = 0.0;
    double ratio() const { return impl::nearZero(range) ? 0.0 : pressure / range; }
};

}  // namespace

// The previous close is part of every bar's terms, so at least one bar of
// look-back remains even when every period is 1.
int ULTOSC_Lookback(int timePeriod1, int timePeriod2, int timePeriod3) {
    int periods[3] = {timePeriod1, timePeriod2, timePeriod3};
    if (!resolvePeriods(periods)) return -1;
    return periods[2];
}

RetCode ULTOSC(int startIdx, int endIdx, const double* inHigh, const double* inLow,
               const double* inClose, int timePeriod1, int timePeriod2,
               int timePeriod3, int* outBegIdx, int* outNBElement, double* outReal) {
    if (const RetCode range = impl::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!impl::allSet(inHigh, inLow, inClose, outReal, outBegIdx, outNBElement))
        return BadParam;
    int periods[3] = {timePeriod1, timePeriod2, timePeriod3};
    if (!resolvePeriods(periods)) return BadParam;
    const int lookback = periods[2];
    if (startIdx < lookback) startIdx = lookback;
    if (startIdx > endIdx) return impl::noOutput(outBegIdx, outNBElement);

    // Every bar's terms once, before any output is written (the output may
    // share storage with an input).
    const int firstBar = startIdx - periods[2] + 1;
    std::vector<Terms> terms(endIdx - firstBar + 1);
    for (int bar = firstBar; bar <= endIdx; ++bar)
        terms[bar - firstBar] = termsOf(inHigh, inLow, inClose, bar);
    auto termsAt = [&](int bar) -> const Terms& { return terms[bar - firstBar]; };

    Window windows[3];
    for (int w = 0; w < 3; ++w) {
        windows[w].trailing = startIdx - periods[w] + 1;
        for (int bar = windows[w].trailing; bar < startIdx; ++bar) {
            windows[w].pressure += termsAt(bar).pressure;
            windows[w].range += termsAt(bar).range;
        }
    }
    int outIdx = 0;
    for (int today = startIdx; today <= endIdx; ++today) {
        const Terms& now = termsAt(today);
        for (Window& window : windows) {
            window.pressure += now.pressure;
            window.range += now.range;
        }
        const double weighted =
            4.0 * windows[0].ratio() + 2.0 * windows[1].ratio() + windows[2].ratio();
        for (Window& window : windows) {
            const Terms& old = termsAt(window.trailing++);
            window.pressure -= old.pressure;
            window.range -= old.range;
        }
        outReal[outIdx++] = 100.0 * (weighted / 7.0);
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace ta
