// Linearly weighted moving average (weights 1..period, newest heaviest),
// kept with two running sums: the plain sum and the weighted sum. The
// weighted sum integrates the plain sum's rounding errors, so both are summed
// afresh from the window at intervals (see reanchorInterval).
#include "internal/checks.h"
#include "internal/reanchor.h"
#include "ta/overlap.h"

namespace ta {

int WMA_Lookback(int timePeriod) {
    if (!detail::resolveInt(timePeriod, 30, 2)) return -1;
    return timePeriod - 1;
}

RetCode WMA(int startIdx, int endIdx, const double* inReal, int timePeriod,
            int* outBegIdx, int* outNBElement, double* outReal) {
    const detail::PeriodStart start = detail::startPeriodIndicator(
        startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement, outReal,
        [](int period) { return period - 1; });
    if (!start.proceed) return start.result;
    const int lookback = start.lookback;

    // period * (period + 1) / 2 exceeds 32 bits for long periods.
    const double divider =
        static_cast<double>(static_cast<long long>(timePeriod) * (timePeriod + 1) / 2);
    int trailingIdx = startIdx - lookback;
    int today = trailingIdx;
    double plainSum = 0.0;
    double weightedSum = 0.0;
    double leaving = 0.0;
    // Sums of the period - 1 bars before `today`, weights 1..period-1.
    auto sumWindowBefore = [&]() {
        plainSum = 0.0;
        weightedSum = 0.0;
        leaving = 0.0;
        int weight = 1;
        for (int i = today - lookback; i < today; ++i, ++weight) {
            const double value = inReal[i];
            plainSum += value;
            weightedSum += value * weight;
        }
    };
    today = startIdx;
    sumWindowBefore();
    trailingIdx = startIdx - lookback;
    const int reanchorInterval = detail::reanchorInterval(timePeriod);
    int sinceReanchor = 0;
    int outIdx = 0;
    while (today <= endIdx) {
        if (++sinceReanchor == reanchorInterval) {
            sinceReanchor = 0;
            sumWindowBefore();
        }
        const double value = inReal[today++];
        plainSum += value;
        plainSum -= leaving;
        weightedSum += value * timePeriod;
        leaving = inReal[trailingIdx++];  // read before the output may overwrite it
        outReal[outIdx++] = weightedSum / divider;
        // Every value in the window loses one unit of weight.
        weightedSum -= plainSum;
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace ta
