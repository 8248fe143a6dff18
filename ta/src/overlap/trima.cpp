// Triangular moving average: weights rise 1, 2, ... to the middle of the
// window and fall back to 1. The weighted sum is kept in O(1) per bar with
// the sums of the rising half and of the falling half: on each step every
// value of the rising half loses one unit of weight and every value of the
// falling half gains one. The numerator integrates the rounding errors of the
// half sums, so all three are summed afresh from the window at intervals (see
// reanchorInterval).
#include "internal/checks.h"
#include "internal/reanchor.h"
#include "ta/overlap.h"

namespace ta {

int TRIMA_Lookback(int timePeriod) {
    if (!detail::resolveInt(timePeriod, 30, 2)) return -1;
    return timePeriod - 1;
}

RetCode TRIMA(int startIdx, int endIdx, const double* inReal, int timePeriod,
              int* outBegIdx, int* outNBElement, double* outReal) {
    const detail::PeriodStart start = detail::startPeriodIndicator(
        startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement, outReal,
        [](int period) { return period - 1; });
    if (!start.proceed) return start.result;
    const int lookback = start.lookback;

    const bool odd = (timePeriod % 2) != 0;
    const int half = odd ? (timePeriod + 1) / 2 : timePeriod / 2;  // rising half's length
    // Sum of weights: half^2 (odd) or half * (half + 1) (even), in double so
    // long periods cannot overflow.
    const double weightSum = odd ? static_cast<double>(half) * half
                                 : static_cast<double>(half) * (half + 1);
    const double factor = 1.0 / weightSum;

    int trailingIdx = startIdx - lookback;  // oldest bar of the window
    int middleIdx = trailingIdx + half;     // first bar of the falling half
    double risingSum = 0.0;
    double fallingSum = 0.0;
    double numerator = 0.0;
    // Sums of the window ending at `today`.
    auto sumWindow = [&](int today) {
        risingSum = 0.0;
        fallingSum = 0.0;
        numerator = 0.0;
        for (int i = trailingIdx; i < middleIdx; ++i) {
            const double value = inReal[i];
            risingSum += value;
            numerator += value * (i - trailingIdx + 1);
        }
        for (int i = middleIdx; i <= today; ++i) {
            const double value = inReal[i];
            fallingSum += value;
            numerator += value * (today - i + 1);
        }
    };
    sumWindow(startIdx);
    double leaving = inReal[trailingIdx];
    const int reanchorInterval = detail::reanchorInterval(timePeriod);
    int sinceReanchor = 0;
    int today = startIdx;
    int outIdx = 0;
    for (;;) {
        outReal[outIdx++] = numerator * factor;
        if (++today > endIdx) break;
        if (++sinceReanchor == reanchorInterval) {
            sinceReanchor = 0;
            ++trailingIdx;
            ++middleIdx;
            sumWindow(today);
        } else {
            // The value that moves from the falling half into the rising half
            // keeps its weight when the period is even and gains one when odd:
            // the falling half gains one unit per value, the crossing one
            // included only when odd, plus the entering value. The gain is
            // summed off the numerator's dependency chain, which is then two
            // additions long.
            const double crossing = inReal[middleIdx++];
            const double entering = inReal[today];
            const double newFallingSum = fallingSum + (entering - crossing);
            const double gain = odd ? fallingSum + entering : newFallingSum;
            numerator = (numerator - risingSum) + gain;
            risingSum += crossing - leaving;
            fallingSum = newFallingSum;
            ++trailingIdx;
        }
        leaving = inReal[trailingIdx];  // read before the output may overwrite it
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace ta
