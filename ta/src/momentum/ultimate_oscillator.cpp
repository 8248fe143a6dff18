// Ultimate Oscillator: buying pressure (close above the true low) over true
// range, averaged over three periods weighted 4:2:1 from shortest to longest.
#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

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

// Inlined into the bar loop: a call per bar would cost as much as the work.
[[gnu::always_inline]] inline Terms termsOf(const double* high, const double* low,
                                            const double* close, int bar) {
    const double previousClose = close[bar - 1];
    const double trueLow = std::min(low[bar], previousClose);
    return {close[bar] - trueLow, impl::trueRange(high[bar], low[bar], previousClose)};
}

// Running sums of the terms over one period.
struct Window {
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

    // The terms of the longest window's bars wait in a ring, bar b in slot
    // b & mask (a power of two wide, so no bar needs a wrap test). Each bar's
    // terms are worked out once, as it enters, before its output is written
    // (the output may share storage with an input, but only behind the
    // longest window).
    const int longest = periods[2];
    int ringSize = 1;
    while (ringSize < longest) ringSize *= 2;
    const int mask = ringSize - 1;
    std::unique_ptr<Terms[]> ring(new (std::nothrow) Terms[ringSize]);
    if (!ring) return AllocError;
    for (int bar = startIdx - longest + 1; bar < startIdx; ++bar)
        ring[bar & mask] = termsOf(inHigh, inLow, inClose, bar);

    Window windows[3];
    for (int w = 0; w < 3; ++w) {
        for (int bar = startIdx - periods[w] + 1; bar < startIdx; ++bar) {
            windows[w].pressure += ring[bar & mask].pressure;
            windows[w].range += ring[bar & mask].range;
        }
    }
    int outIdx = 0;
    for (int today = startIdx; today <= endIdx; ++today) {
        const Terms now = termsOf(inHigh, inLow, inClose, today);
        ring[today & mask] = now;
        for (Window& window : windows) {
            window.pressure += now.pressure;
            window.range += now.range;
        }
        const double weighted =
            4.0 * windows[0].ratio() + 2.0 * windows[1].ratio() + windows[2].ratio();
        for (int w = 0; w < 3; ++w) {
            const Terms& old = ring[(today - periods[w] + 1) & mask];
            windows[w].pressure -= old.pressure;
            windows[w].range -= old.range;
        }
        outReal[outIdx++] = 100.0 * (weighted / 7.0);
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace ta
