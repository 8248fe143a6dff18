// Moving average with a period chosen per bar. Each distinct period that
// occurs is computed once over the whole range and its values are taken at
// the bars that ask for it.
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
    // Periods are copied first and results gathered aside, so the output may
    // be either input.
    std::unique_ptr<int[]> periods(new (std::nothrow) int[count]);
    std::unique_ptr<double[]> averages(new (std::nothrow) double[count]);
    std::unique_ptr<double[]> results(new (std::nothrow) double[count]);
    if (!periods || !averages || !results) return AllocError;
    for (int i = 0; i < count; ++i)
        periods[i] = clampedPeriod(inPeriods[startIdx + i], minPeriod, maxPeriod);

    constexpr int kDone = 0;  // no valid period is 0
    for (int i = 0; i < count; ++i) {
        const int period = periods[i];
        if (period == kDone) continue;
        int begIdx = 0;
        int nbElement = 0;
        // Every period's look-back is at most the maximum period's, so the
        // average starts at startIdx and averages[k] belongs to bar startIdx + k.
        const RetCode code = MA(startIdx, endIdx, inReal, period, maType, &begIdx, &nbElement,
                                averages.get());
        if (code != Success) return code;
        if (begIdx != startIdx || nbElement != count) return InternalError;
        for (int j = i; j < count; ++j) {
            if (periods[j] != period) continue;
            results[j] = averages[j];
            periods[j] = kDone;
        }
    }
    for (int i = 0; i < count; ++i) outReal[i] = results[i];
    *outBegIdx = startIdx;
    *outNBElement = count;
    return Success;
}

}  // namespace ta
