// Exponential moving average, seeded with the simple average of its first
// window.
#include "internal/checks.h"
#include "overlap/ema_stream.h"
#include "ta/overlap.h"

namespace ta {

int EMA_Lookback(int timePeriod) {
    if (!detail::resolveInt(timePeriod, 30, 2)) return -1;
    return timePeriod - 1;
}

RetCode EMA(int startIdx, int endIdx, const double* inReal, int timePeriod,
            int* outBegIdx, int* outNBElement, double* outReal) {
    const detail::PeriodStart start = detail::startPeriodIndicator(
        startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement, outReal,
        [](int period) { return period - 1; });
    if (!start.proceed) return start.result;
    const int lookback = start.lookback;

    // The seed window ends at startIdx; earlier bars are not looked at.
    detail::EmaStream ema(timePeriod);
    int outIdx = 0;
    for (int today = startIdx - lookback; today <= endIdx; ++today)
        if (ema.add(inReal[today])) outReal[outIdx++] = ema.value();
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace ta
