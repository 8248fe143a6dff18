// Simple moving average: a running sum over the window.
#include "internal/checks.h"
#include "internal/window_sum.h"
#include "ta/overlap.h"

namespace ta {

// A window of timePeriod bars needs timePeriod - 1 earlier bars, so period 30 gives 29. An invalid
// period gives -1.
int SMA_Lookback(int timePeriod) {
    if (!detail::resolveInt(timePeriod, 30, 2)) return -1;
    return timePeriod - 1;
}

RetCode SMA(int startIdx, int endIdx, const double* inReal, int timePeriod,
            int* outBegIdx, int* outNBElement, double* outReal) {
    const detail::PeriodStart start = detail::startPeriodIndicator(
        startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement, outReal,
        [](int period) { return period - 1; });
    if (!start.proceed) return start.result;
    const int lookback = start.lookback;

    // Turns each window total into its mean, so with timePeriod 3 the values 1, 2 and 6 give 3.
    const auto average = [timePeriod](double total) { return total / timePeriod; };
    // The count returned by the sum helper is reported as the number of outputs.
    const int count =
        detail::trailingWindowSums(inReal, startIdx, endIdx, lookback, outReal, average);
    *outBegIdx = startIdx;
    *outNBElement = count;
    return Success;
}

}  // namespace ta
