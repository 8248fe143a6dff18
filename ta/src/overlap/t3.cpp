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
    const double squared = vFactor * vFactor;
    const double c1 = -squared * vFactor;
    const double c2 = 3.0 * (squared - c1);
    const double c3 = -6.0 * squared - 3.0 * (vFactor - c1);
    const double c4 = 1.0 + 3.0 * vFactor - c1 + 3.0 * squared;
    const auto combine = [&](double e3, double e4, double e5, double e6) {
        return c1 * e6 + c2 * e5 + c3 * e4 + c4 * e3;
    };

    // Seeding: each stage starts with the mean of the first timePeriod
    // values of the one before it, so the sixth is ready on startIdx.
    detail::WeightedEmaStream s1(timePeriod, k), s2(timePeriod, k), s3(timePeriod, k),
        s4(timePeriod, k), s5(timePeriod, k), s6(timePeriod, k);
    for (int today = startIdx - lookback; today < startIdx; ++today)
        (void)(s1.add(inReal[today]) && s2.add(s1.value()) && s3.add(s2.value()) &&
               s4.add(s3.value()) && s5.add(s4.value()) && s6.add(s5.value()));
    s1.add(inReal[startIdx]);
    s2.add(s1.value());
    s3.add(s2.value());
    s4.add(s3.value());
    s5.add(s4.value());
    s6.add(s5.value());
    double e1 = s1.value(), e2 = s2.value(), e3 = s3.value(), e4 = s4.value(),
           e5 = s5.value(), e6 = s6.value();
    int outIdx = 0;
    outReal[outIdx++] = combine(e3, e4, e5, e6);

    // Every stage is seeded: plain updates in registers, with the same
    // arithmetic as the streams.
    const double rest = 1.0 - k;
    for (int today = startIdx + 1; today <= endIdx; ++today) {
        e1 = (k * inReal[today]) + (rest * e1);
        e2 = (k * e1) + (rest * e2);
        e3 = (k * e2) + (rest * e3);
        e4 = (k * e3) + (rest * e4);
        e5 = (k * e4) + (rest * e5);
        e6 = (k * e5) + (rest * e6);
        outReal[outIdx++] = combine(e3, e4, e5, e6);
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace ta
