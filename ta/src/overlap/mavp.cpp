// Moving average with a period chosen per bar: each bar takes the value of
// the average with its period at that bar.
#include <algorithm>
#include <functional>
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
    // The bars are grouped by their period (a counting sort of their
    // offsets), then each period that occurs is averaged once over the whole
    // range and its values go to its own bars only. Every bar is written
    // exactly once, so nothing needs clearing beforehand.
    std::unique_ptr<int[]> groupEnd(new (std::nothrow) int[periodRange + 1]());
    std::unique_ptr<int[]> barsByPeriod(new (std::nothrow) int[count]);
    std::unique_ptr<double[]> averages(new (std::nothrow) double[count]);
    if (!groupEnd || !barsByPeriod || !averages) return AllocError;
    for (int k = 0; k < count; ++k)
        ++groupEnd[clampedPeriod(inPeriods[startIdx + k], minPeriod, maxPeriod) - minPeriod + 1];
    for (int g = 0; g < periodRange; ++g) groupEnd[g + 1] += groupEnd[g];
    // groupEnd[g] is now where group g starts; filling moves it to its end.
    for (int k = 0; k < count; ++k)
        barsByPeriod[groupEnd[clampedPeriod(inPeriods[startIdx + k], minPeriod, maxPeriod) -
                              minPeriod]++] = k;

    // Later periods still read the input, so an output that overlaps it
    // collects the results aside.
    const std::less<const double*> before;
    const bool overlaps = !before(outReal + count - 1, inReal) &&
                          !before(inReal + endIdx, outReal);
    std::unique_ptr<double[]> aside;
    if (overlaps) {
        aside.reset(new (std::nothrow) double[count]);
        if (!aside) return AllocError;
    }
    double* const results = overlaps ? aside.get() : outReal;
    int groupStart = 0;
    for (int g = 0; g < periodRange; ++g) {
        const int groupStop = groupEnd[g];
        if (groupStart == groupStop) continue;
        int begIdx = 0;
        int nbElement = 0;
        // Every period's look-back is at most the maximum period's, so the
        // average starts at startIdx and averages[k] belongs to bar startIdx + k.
        const RetCode code = MA(startIdx, endIdx, inReal, minPeriod + g, maType, &begIdx,
                                &nbElement, averages.get());
        if (code != Success) return code;
        if (begIdx != startIdx || nbElement != count) return InternalError;
        for (int i = groupStart; i < groupStop; ++i) {
            const int k = barsByPeriod[i];
            results[k] = averages[k];
        }
        groupStart = groupStop;
    }
    if (overlaps) std::copy(results, results + count, outReal);
    *outBegIdx = startIdx;
    *outNBElement = count;
    return Success;
}

}  // namespace ta
