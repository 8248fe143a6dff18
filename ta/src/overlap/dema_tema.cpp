// Double and triple exponential moving averages: EMAs of EMAs combined to cancel
// most of the lag. Chained streams keep memory constant.
#include "internal/checks.h"
#include "overlap/ema_stream.h"
#include "ta/overlap.h"

namespace ta {
namespace {

// Runs Depth chained EmaStreams in one pass, where each stage is seeded by the first timePeriod
// values of the stage before it. With timePeriod 5 and Depth 2, reading starts 2 * (5 - 1) = 8
// bars before startIdx, so the first output lands exactly on startIdx.
template <int Depth>
RetCode chainedEma(int startIdx, int endIdx, const double* inReal, int timePeriod,
                   int* outBegIdx, int* outNBElement, double* outReal) {
    const detail::PeriodStart start = detail::startPeriodIndicator(
        startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement, outReal,
        [](int period) { return Depth * (period - 1); });
    if (!start.proceed) return start.result;
    const int lookback = start.lookback;

    detail::EmaStream first(timePeriod), second(timePeriod), third(timePeriod);
    int outIdx = 0;
    for (int today = startIdx - lookback; today <= endIdx; ++today) {
        // Short-circuiting keeps the second stage unfed until the first holds an average, so early
        // bars produce no output.
        if (!first.add(inReal[today]) || !second.add(first.value())) continue;
        if constexpr (Depth == 2) {
            // DEMA is 2 * EMA - EMA of that EMA, which removes most of a single EMA's lag.
            outReal[outIdx++] = (2.0 * first.value()) - second.value();
        } else {
            // The third stage gets values only once the second is seeded, which adds timePeriod -
            // 1 further bars of warm-up.
            if (!third.add(second.value())) continue;
            // TEMA is 3 * EMA1 - 3 * EMA2 + EMA3.
            outReal[outIdx++] =
                third.value() + ((3.0 * first.value()) - (3.0 * second.value()));
        }
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace

int DEMA_Lookback(int timePeriod) {
    if (!detail::resolveInt(timePeriod, 30, 2)) return -1;
    // Each of the two stages uses timePeriod - 1 bars before its first average, so period 30 gives
    // 58. An invalid period gives -1.
    return 2 * (timePeriod - 1);
}

RetCode DEMA(int startIdx, int endIdx, const double* inReal, int timePeriod,
             int* outBegIdx, int* outNBElement, double* outReal) {
    return chainedEma<2>(startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement,
                         outReal);
}

int TEMA_Lookback(int timePeriod) {
    if (!detail::resolveInt(timePeriod, 30, 2)) return -1;
    // Three stages of timePeriod - 1 bars each, so period 30 gives 87.
    return 3 * (timePeriod - 1);
}

RetCode TEMA(int startIdx, int endIdx, const double* inReal, int timePeriod,
             int* outBegIdx, int* outNBElement, double* outReal) {
    return chainedEma<3>(startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement,
                         outReal);
}

}  // namespace ta
