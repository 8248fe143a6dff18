// Aroon: how many bars ago, within the last period + 1 bars, the highest high
// and the lowest low occurred, scaled to 0..100.
#include "momentum/arguments.h"
#include "momentum/window_extreme_bar.h"
#include "ta/momentum.h"

namespace ta {
namespace {

// Used when the caller passes the default marker for the period.
constexpr int kDefaultPeriod = 14;

// Each output needs timePeriod + 1 bars, so the look-back is the period itself. A refused period
// gives -1.
int aroonLookback(int timePeriod) {
    return impl::resolvePeriod(timePeriod, kDefaultPeriod, 2) ? timePeriod : -1;
}

// Calls emit(outIdx, today, highestIdx, lowestIdx) for each output bar.
template <typename Emit>
RetCode scanExtremes(int startIdx, int endIdx, const double* inHigh, const double* inLow,
                     int timePeriod, int* outBegIdx, int* outNBElement, Emit emit) {
    if (startIdx < timePeriod) startIdx = timePeriod;
    if (startIdx > endIdx) return impl::noOutput(outBegIdx, outNBElement);
    impl::WindowExtremeBar<impl::Higher> highest(timePeriod + 1);
    impl::WindowExtremeBar<impl::Lower> lowest(timePeriod + 1);
    if (!highest.reserve() || !lowest.reserve()) return AllocError;
    // first is the oldest bar of the first window. Bars first through startIdx - 1 are pushed
    // ahead, so pushing startIdx completes a window of timePeriod + 1 bars.
    const int first = startIdx - timePeriod;
    for (int bar = first; bar < startIdx; ++bar) {
        highest.push(inHigh, first, bar);
        lowest.push(inLow, first, bar);
    }
    int outIdx = 0;
    // Each bar is pushed to both trackers before emit, so the bars handed to emit belong to the
    // window ending at today.
    for (int today = startIdx; today <= endIdx; ++today) {
        highest.push(inHigh, first, today);
        lowest.push(inLow, first, today);
        emit(outIdx++, today, highest.bar(), lowest.bar());
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace

int AROON_Lookback(int timePeriod) { return aroonLookback(timePeriod); }
int AROONOSC_Lookback(int timePeriod) { return aroonLookback(timePeriod); }

RetCode AROON(int startIdx, int endIdx, const double* inHigh, const double* inLow,
              int timePeriod, int* outBegIdx, int* outNBElement, double* outAroonDown,
              double* outAroonUp) {
    if (const RetCode range = impl::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!impl::allSet(inHigh, inLow, outAroonDown, outAroonUp, outBegIdx, outNBElement))
        return BadParam;
    if (!impl::resolvePeriod(timePeriod, kDefaultPeriod, 2)) return BadParam;
    // Scales a distance in bars to 0..100. With period 14, each bar is worth about 7.14.
    const double factor = 100.0 / timePeriod;
    return scanExtremes(startIdx, endIdx, inHigh, inLow, timePeriod, outBegIdx,
                        outNBElement,
                        [&](int outIdx, int today, int highestIdx, int lowestIdx) {
                            // The value counts down from 100 as bars pass since the extreme. With
                            // period 14 and the high 3 bars ago, it is (14 - 3) * 100 / 14, about
                            // 78.57; a high at the oldest bar, 14 ago, gives 0.
                            outAroonUp[outIdx] = factor * (timePeriod - (today - highestIdx));
                            outAroonDown[outIdx] = factor * (timePeriod - (today - lowestIdx));
                        });
}

RetCode AROONOSC(int startIdx, int endIdx, const double* inHigh, const double* inLow,
                 int timePeriod, int* outBegIdx, int* outNBElement, double* outReal) {
    if (const RetCode range = impl::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!impl::allSet(inHigh, inLow, outReal, outBegIdx, outNBElement)) return BadParam;
    if (!impl::resolvePeriod(timePeriod, kDefaultPeriod, 2)) return BadParam;
    const double factor = 100.0 / timePeriod;
    return scanExtremes(startIdx, endIdx, inHigh, inLow, timePeriod, outBegIdx,
                        outNBElement,
                        [&](int outIdx, int, int highestIdx, int lowestIdx) {
                            // This is Up minus Down, with today cancelling out. With period 14, a
                            // high 2 bars after the low gives about 14.29, and the result stays
                            // within -100..100.
                            outReal[outIdx] = factor * (highestIdx - lowestIdx);
                        });
}

}  // namespace ta
