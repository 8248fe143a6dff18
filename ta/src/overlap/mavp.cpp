// Moving average with a period chosen per bar: each bar takes the value of
// the average with its period at that bar.
#include <memory>
#include <new>

#include "internal/checks.h"
#include "ta/overlap.h"

namespace ta {
namespace {

// Periods arrive as doubles and may be anything (NaN, huge): clamp in double
// before converting, so no value can overflow the integer conversion.
int clampedPeriod(double requested, int minPeriod, int maxPeriod) {
    if (requested >= minPeriod && requested <= maxPeriod) return static_cast<int>(requested);
    return requested > maxPeriod ? maxPeriod : minPeriod;
}

bool validParams(int& minPeriod, int& maxPeriod, int& maType) {
    return detail::resolveInt(minPeriod, 2, 2) && detail::resolveInt(maxPeriod, 30, 2) &&
           detail::resolveMaType(maType) && minPeriod <= maxPeriod;
}

}  // namespace

int MAVP_Lookback(int minPeriod, int maxPeriod, int maType) {
    if (!validParams(minPeriod, maxPeriod, maType)) return -1;
    return MA_Lookback(maxPeriod, maType);
}

RetCode MAVP(int startIdx, int endIdx, const double* inReal, const double* inPeriods,
             int minPeriod, int maxPeriod, int maType, int* outBegIdx, int* outNBElement,
             double* outReal) {
    if (const RetCode range = detail::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!detail::allSet(inReal, inPeriods, outReal, outBegIdx, outNBElement) ||
        !validParams(minPeriod, maxPeriod, maType))
        return BadParam;
    const int lookback = MA_Lookback(maxPeriod, maType);
    if (startIdx < lookback) startIdx = lookback;
    if (startIdx > endIdx) return detail::noOutput(outBegIdx, outNBElement);

    const int count = endIdx - startIdx + 1;
    const int periodRange = maxPeriod - minPeriod + 1;
    // Each period that occurs is averaged once over the whole range and its
    // values are merged into the bars that ask for it. The merge is a
    // sequential pass (a gather by bar would miss the cache on long series).
    // Results are collected aside, so the output may be either input.
    std::unique_ptr<int[]> periods(new (std::nothrow) int[count]);
    std::unique_ptr<bool[]> occurs(new (std::nothrow) bool[periodRange]());
    std::unique_ptr<double[]> averages(new (std::nothrow) double[count]);
    std::unique_ptr<double[]> results(new (std::nothrow) double[count]());
    if (!periods || !occurs || !averages || !results) return AllocError;
    for (int k = 0; k < count; ++k) {
        periods[k] = clampedPeriod(inPeriods[startIdx + k], minPeriod, maxPeriod);
        occurs[periods[k] - minPeriod] = true;
    }
    for (int g = 0; g < periodRange; ++g) {
        if (!occurs[g]) continue;
        const int period = minPeriod + g;
        int begIdx = 0;
        int nbElement = 0;
        // Every period's look-back is at most the maximum period's, so the
        // average starts at startIdx and averages[k] belongs to bar startIdx + k.
        const RetCode code = MA(startIdx, endIdx, inReal, period, maType, &begIdx, &nbElement,
                                averages.get());
        if (code != Success) return code;
        if (begIdx != startIdx || nbElement != count) return InternalError;
        for (int k = 0; k < count; ++k)
            results[k] = periods[k] == period ? averages[k] : results[k];
    }
    for (int k = 0; k < count; ++k) outReal[k] = results[k];
    *outBegIdx = startIdx;
    *outNBElement = count;
    return Success;
}

}  // namespace ta
