// Commodity Channel Index: the typical price's distance from its moving
// average, in units of 0.015 times the mean absolute deviation. The mean
// deviation has no running form, so each bar costs one pass over its window.
#include <cmath>
#include <vector>

#include "momentum/arguments.h"
#include "ta/momentum.h"

namespace ta {
namespace {

constexpr int kDefaultPeriod = 14;

double typicalPrice(const double* high, const double* low, const double* close, int bar) {
    return (high[bar] + low[bar] + close[bar]) / 3.0;
}

}  // namespace

int CCI_Lookback(int timePeriod) {
    return impl::resolvePeriod(timePeriod, kDefaultPeriod, 2) ? timePeriod - 1 : -1;
}

RetCode CCI(int startIdx, int endIdx, const double* inHigh, const double* inLow,
            const double* inClose, int timePeriod, int* outBegIdx, int* outNBElement,
            double* outReal) {
    if (const RetCode range = impl::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!impl::allSet(inHigh, inLow, inClose, outReal, outBegIdx, outNBElement))
        return BadParam;
    if (!impl::resolvePeriod(timePeriod, kDefaultPeriod, 2)) return BadParam;
    const int lookback = timePeriod - 1;
    if (startIdx < lookback) startIdx = lookback;
    if (startIdx > endIdx) return impl::noOutput(outBegIdx, outNBElement);

    // The window's typical prices, oldest overwritten first.
    std::vector<double> window(timePeriod);
    int slot = 0;
    for (int bar = startIdx - lookback; bar < startIdx; ++bar)
        window[slot++] = typicalPrice(inHigh, inLow, inClose, bar);

    int outIdx = 0;
    for (int today = startIdx; today <= endIdx; ++today) {
        const double last = typicalPrice(inHigh, inLow, inClose, today);
        window[slot] = last;
        double average = 0.0;
        for (double value : window) average += value;
        average /= timePeriod;
        double deviation = 0.0;
        for (double value : window) deviation += std::fabs(value - average);
        const double distance = last - average;
        outReal[outIdx++] = (distance != 0.0 && deviation != 0.0)
                                ? distance / (0.015 * (deviation / timePeriod))
                                : 0.0;
        if (++slot == timePeriod) slot = 0;
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace ta
