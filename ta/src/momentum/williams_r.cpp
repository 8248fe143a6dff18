// Williams %R: where the close sits in the period's high-low range, from 0
// (at the high) to -100 (at the low).
#include "momentum/arguments.h"
#include "momentum/window_extreme.h"
#include "ta/momentum.h"

namespace ta {
namespace {
constexpr int kDefaultPeriod = 14;
}

int WILLR_Lookback(int timePeriod) {
    // Minimum period 2; the window includes today, so the look-back is one less than the period.
    return impl::resolvePeriod(timePeriod, kDefaultPeriod, 2) ? timePeriod - 1 : -1;
}

RetCode WILLR(int startIdx, int endIdx, const double* inHigh, const double* inLow,
              const double* inClose, int timePeriod, int* outBegIdx,
              int* outNBElement, double* outReal) {
    if (const RetCode range = impl::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!impl::allSet(inHigh, inLow, inClose, outReal, outBegIdx, outNBElement))
        return BadParam;
    if (!impl::resolvePeriod(timePeriod, kDefaultPeriod, 2)) return BadParam;
    const int lookback = timePeriod - 1;
    if (startIdx < lookback) startIdx = lookback;
    if (startIdx > endIdx) return impl::noOutput(outBegIdx, outNBElement);

    impl::WindowHighest highest(timePeriod);
    impl::WindowLowest lowest(timePeriod);
    // Preloads the bars before startIdx, so the window is full when startIdx is pushed.
    for (int bar = startIdx - lookback; bar < startIdx; ++bar) {
        highest.push(bar, inHigh[bar]);
        lowest.push(bar, inLow[bar]);
    }
    int outIdx = 0;
    for (int today = startIdx; today <= endIdx; ++today) {
        highest.push(today, inHigh[today]);
        lowest.push(today, inLow[today]);
        // A negative scale makes every result 0 or below: high 20, low 10 and close 12 give scale
        // -0.1 and (20 - 12) / -0.1 = -80.
        const double scale = (highest.value() - lowest.value()) / -100.0;
        // A flat window, where the high equals the low, gives 0 instead of dividing by zero.
        outReal[outIdx++] =
            scale != 0.0 ? (highest.value() - inClose[today]) / scale : 0.0;
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace ta
