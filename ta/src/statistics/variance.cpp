#include "statistics/variance.h"

#include <cmath>

#include "internal/checks.h"
#include "ta/statistics.h"

namespace ta {
namespace detail {

RetCode rollingVariance(int startIdx, int endIdx, const double* inReal, int timePeriod,
                        int* outBegIdx, int* outNBElement, double* outReal) {
    const int lookback = timePeriod - 1;
    if (startIdx < lookback) startIdx = lookback;
    if (startIdx > endIdx) return noOutput(outBegIdx, outNBElement);

    double sum = 0.0;
    double sumOfSquares = 0.0;
    int trailingIdx = startIdx - lookback;
    int today = trailingIdx;
    while (today < startIdx) {
        const double value = inReal[today++];
        sum += value;
        sumOfSquares += value * value;
    }
    int outIdx = 0;
    while (today <= endIdx) {
        const double value = inReal[today++];
        sum += value;
        sumOfSquares += value * value;
        const double mean = sum / timePeriod;
        const double meanOfSquares = sumOfSquares / timePeriod;
        const double leaving = inReal[trailingIdx++];  // before the output may overwrite it
        sum -= leaving;
        sumOfSquares -= leaving * leaving;
        outReal[outIdx++] = meanOfSquares - mean * mean;
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace detail

int VAR_Lookback(int timePeriod, double nbDev) {
    if (!detail::resolveInt(timePeriod, 5, 1) || !detail::resolveReal(nbDev, 1.0)) return -1;
    return timePeriod - 1;
}

// nbDev is accepted for the caller's convenience and does not scale the result.
RetCode VAR(int startIdx, int endIdx, const double* inReal, int timePeriod, double nbDev,
            int* outBegIdx, int* outNBElement, double* outReal) {
    if (const RetCode range = detail::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!detail::allSet(inReal, outReal, outBegIdx, outNBElement) ||
        !detail::resolveInt(timePeriod, 5, 1) || !detail::resolveReal(nbDev, 1.0))
        return BadParam;
    return detail::rollingVariance(startIdx, endIdx, inReal, timePeriod, outBegIdx,
                                   outNBElement, outReal);
}

int STDDEV_Lookback(int timePeriod, double nbDev) {
    if (!detail::resolveInt(timePeriod, 5, 2) || !detail::resolveReal(nbDev, 1.0)) return -1;
    return timePeriod - 1;
}

RetCode STDDEV(int startIdx, int endIdx, const double* inReal, int timePeriod, double nbDev,
               int* outBegIdx, int* outNBElement, double* outReal) {
    if (const RetCode range = detail::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!detail::allSet(inReal, outReal, outBegIdx, outNBElement) ||
        !detail::resolveInt(timePeriod, 5, 2) || !detail::resolveReal(nbDev, 1.0))
        return BadParam;
    const RetCode code = detail::rollingVariance(startIdx, endIdx, inReal, timePeriod,
                                                 outBegIdx, outNBElement, outReal);
    if (code != Success) return code;
    for (int i = 0; i < *outNBElement; ++i) {
        const double variance = outReal[i];
        outReal[i] = detail::zeroOrNegative(variance) ? 0.0 : std::sqrt(variance) * nbDev;
    }
    return Success;
}

}  // namespace ta
