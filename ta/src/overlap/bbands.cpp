// Bollinger bands: a moving average of any type as the middle band and the
// window's standard deviation, scaled, above and below it.
#include <cmath>
#include <memory>
#include <new>

#include "internal/checks.h"
#include "statistics/variance.h"
#include "ta/overlap.h"
#include "ta/statistics.h"

namespace ta {
namespace {

// All four values are resolved through references, so BBANDS goes on with the resolved ones; a
// rejection of any one fails the whole set.
bool validParams(int& timePeriod, double& nbDevUp, double& nbDevDn, int& maType) {
    return detail::resolveInt(timePeriod, 5, 2) && detail::resolveReal(nbDevUp, 2.0) &&
           detail::resolveReal(nbDevDn, 2.0) && detail::resolveMaType(maType);
}

// Standard deviation around an already computed simple average: only the
// running sum of squares is needed. average[k] belongs to bar begIdx + k.
void deviationAroundAverage(const double* inReal, const double* average, int begIdx,
                            int count, int timePeriod, double* out) {
    // oldest is the first bar of the window that ends at begIdx.
    int oldest = begIdx - timePeriod + 1;
    double sumOfSquares = 0.0;
    // Preloads the squares of every bar of the first window except its newest, which the loop
    // adds.
    for (int i = oldest; i < begIdx; ++i) sumOfSquares += inReal[i] * inReal[i];
    for (int k = 0; k < count; ++k, ++oldest) {
        const double newest = inReal[begIdx + k];
        sumOfSquares += newest * newest;
        // Variance is the mean of the squares minus the square of the mean; for period 2 and
        // values 1 and 3, that is 10 / 2 - 2 * 2 = 1, giving a deviation of 1.
        double variance = sumOfSquares / timePeriod;
        // Drops the oldest square right after use, leaving the sum ready for the next window.
        sumOfSquares -= inReal[oldest] * inReal[oldest];
        variance -= average[k] * average[k];
        // Rounding can leave a tiny negative variance, which is clamped to 0 before the square
        // root.
        out[k] = detail::zeroOrNegative(variance) ? 0.0 : std::sqrt(variance);
    }
}

}  // namespace

int BBANDS_Lookback(int timePeriod, double nbDevUp, double nbDevDn, int maType) {
    if (!validParams(timePeriod, nbDevUp, nbDevDn, maType)) return -1;
    // The bands start where the middle average starts, so the look-back is the average's own.
    return MA_Lookback(timePeriod, maType);
}

RetCode BBANDS(int startIdx, int endIdx, const double* inReal, int timePeriod,
               double nbDevUp, double nbDevDn, int maType, int* outBegIdx,
               int* outNBElement, double* outRealUpperBand, double* outRealMiddleBand,
               double* outRealLowerBand) {
    if (const RetCode range = detail::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!detail::allSet(inReal, outRealUpperBand, outRealMiddleBand, outRealLowerBand,
                        outBegIdx, outNBElement) ||
        !validParams(timePeriod, nbDevUp, nbDevDn, maType))
        return BadParam;

    // The average and the deviation need two buffers that are neither the
    // input (still being read) nor each other; use output arrays where
    // possible and scratch memory otherwise.
    double* const candidates[3] = {outRealMiddleBand, outRealUpperBand, outRealLowerBand};
    double* averageBuffer = nullptr;
    double* deviationBuffer = nullptr;
    // Takes the first two distinct outputs that are not the input; if the middle band is inReal,
    // the upper and lower bands serve as the buffers.
    for (double* candidate : candidates) {
        if (candidate == inReal) continue;
        if (averageBuffer == nullptr)
            averageBuffer = candidate;
        else if (deviationBuffer == nullptr && candidate != averageBuffer)
            deviationBuffer = candidate;
    }
    std::unique_ptr<double[]> scratch;
    // Scratch memory is used when the outputs alias the input or each other too much to give two
    // separate buffers.
    if (averageBuffer == nullptr || deviationBuffer == nullptr) {
        const int size = endIdx - startIdx + 1;
        // Sized for the whole requested range, which bounds the number of outputs.
        scratch.reset(new (std::nothrow) double[2 * static_cast<size_t>(size)]);
        if (!scratch) return AllocError;
        averageBuffer = scratch.get();
        deviationBuffer = scratch.get() + size;
    }

    int begIdx = 0;
    int count = 0;
    const RetCode code = MA(startIdx, endIdx, inReal, timePeriod, maType, &begIdx, &count,
                            averageBuffer);
    if (code != Success) return code;
    if (count == 0) return detail::noOutput(outBegIdx, outNBElement);
    // For a simple average the computed mean is reused; any other average type gets its deviation
    // from STDDEV with a multiplier of 1.0.
    if (static_cast<MAType>(maType) == MAType::SMA) {
        deviationAroundAverage(inReal, averageBuffer, begIdx, count, timePeriod,
                               deviationBuffer);
    } else {
        int deviationBeg = 0;
        int deviationCount = 0;
        const RetCode deviationCode = STDDEV(begIdx, endIdx, inReal, timePeriod, 1.0,
                                             &deviationBeg, &deviationCount, deviationBuffer);
        if (deviationCode != Success) return deviationCode;
        // Each deviation must belong to the same bar as its average, or the bands would be
        // misaligned.
        if (deviationBeg != begIdx || deviationCount != count) return InternalError;
    }
    // Both values are read before any output is written, since either buffer may itself be one of
    // the output arrays.
    for (int k = 0; k < count; ++k) {
        const double middle = averageBuffer[k];
        const double deviation = deviationBuffer[k];
        outRealMiddleBand[k] = middle;
        // Middle 10, deviation 1.5 and nbDevUp 2 give an upper band of 13.
        outRealUpperBand[k] = middle + deviation * nbDevUp;
        outRealLowerBand[k] = middle - deviation * nbDevDn;
    }
    *outBegIdx = begIdx;
    *outNBElement = count;
    return Success;
}

}  // namespace ta
