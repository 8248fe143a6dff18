// TRIX: one-bar percent rate of change of a triple exponential average.
#include <vector>

#include "momentum/arguments.h"
#include "momentum/exponential_average.h"
#include "ta/momentum.h"

namespace ta {
namespace {
constexpr int kDefaultPeriod = 30;

// Three exponential averages, each with look-back timePeriod - 1, plus one bar for the one-bar
// change; period 30 gives 3 * 29 + 1 = 88, and period 1 gives 1.
int trixLookback(int timePeriod) { return 3 * (timePeriod - 1) + 1; }
}  // namespace

int TRIX_Lookback(int timePeriod) {
    return impl::resolvePeriod(timePeriod, kDefaultPeriod, 1) ? trixLookback(timePeriod)
                                                              : -1;
}

// Period 1 averages nothing away: the result is the series' own one-bar rate
// of change.
RetCode TRIX(int startIdx, int endIdx, const double* inReal, int timePeriod,
             int* outBegIdx, int* outNBElement, double* outReal) {
    if (const RetCode range = impl::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!impl::allSet(inReal, outReal, outBegIdx, outNBElement)) return BadParam;
    if (!impl::resolvePeriod(timePeriod, kDefaultPeriod, 1)) return BadParam;
    // Computed only after the period is resolved, because the formula needs the final period.
    const int lookback = trixLookback(timePeriod);
    if (startIdx < lookback) startIdx = lookback;
    if (startIdx > endIdx) return impl::noOutput(outBegIdx, outNBElement);

    const int averageLookback = timePeriod - 1;
    const double k = impl::periodToK(timePeriod);
    // Holds one value for each bar from the first input the chain needs (startIdx - lookback)
    // through endIdx.
    std::vector<double> smoothed(endIdx - (startIdx - lookback) + 1);
    double* values = smoothed.data();
    // The first pass starts averageLookback bars into the needed input, and its returned count
    // bounds the next pass.
    int count = impl::exponentialAverage(inReal, startIdx - lookback + averageLookback,
                                         endIdx, timePeriod, k, values);
    // The second and third passes read the previous pass in place from index averageLookback, so
    // each pass drops another averageLookback values.
    count = impl::exponentialAverage(values, averageLookback, count - 1, timePeriod, k,
                                     values);
    count = impl::exponentialAverage(values, averageLookback, count - 1, timePeriod, k,
                                     values);
    int outIdx = 0;
    // Starts at 1 because each output needs the previous smoothed value: 100 then 101 gives 1; a
    // zero previous value gives 0.
    for (int i = 1; i < count; ++i) {
        const double previous = values[i - 1];
        outReal[outIdx++] = previous != 0.0 ? ((values[i] / previous) - 1.0) * 100.0 : 0.0;
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace ta
