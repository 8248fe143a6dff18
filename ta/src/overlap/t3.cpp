// Tillson's T3: six chained EMAs combined with coefficients derived from the
// volume factor.
#include "internal/checks.h"
#include "overlap/ema_stream.h"
#include "ta/overlap.h"

namespace ta {

int T3_Lookback(int timePeriod, double vFactor) {
    if (!detail::resolveInt(timePeriod, 5, 2) || !detail::resolveReal(vFactor, 0.7, 0.0, 1.0))
        return -1;
    return 6 * (timePeriod - 1);
}

RetCode T3(int startIdx, int endIdx, const double* inReal, int timePeriod,
           double vFactor, int* outBegIdx, int* outNBElement, double* outReal) {
    if (const RetCode range = detail::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!detail::allSet(inReal, outReal, outBegIdx, outNBElement) ||
        !detail::resolveInt(timePeriod, 5, 2) || !detail::resolveReal(vFactor, 0.7, 0.0, 1.0))
        return BadParam;
    const int lookback = 6 * (timePeriod - 1);
    if (startIdx < lookback) startIdx = lookback;
    if (startIdx > endIdx) return detail::noOutput(outBegIdx, outNBElement);

    const double k = 2.0 / (timePeriod + 1.0);
    detail::WeightedEmaStream stage[6] = {{timePeriod, k}, {timePeriod, k}, {timePeriod, k},
                                          {timePeriod, k}, {timePeriod, k}, {timePeriod, k}};
    const double squared = vFactor * vFactor;
    const double c1 = -squared * vFactor;
    const double c2 = 3.0 * (squared - c1);
    const double c3 = -6.0 * squared - 3.0 * (vFactor - c1);
    const double c4 = 1.0 + 3.0 * vFactor - c1 + 3.0 * squared;

    int outIdx = 0;
    for (int today = startIdx - lookback; today <= endIdx; ++today) {
        double value = inReal[today];
        bool ready = true;
        for (auto& ema : stage) {
            if (!ema.add(value)) {
                ready = false;
                break;
            }
            value = ema.value();
        }
        if (!ready) continue;
        outReal[outIdx++] = c1 * stage[5].value() + c2 * stage[4].value() +
                            c3 * stage[3].value() + c4 * stage[2].value();
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace ta
