// DX (spread of +DI and -DI relative to their sum), ADX (its Wilder average)
// and ADXR (mean of today's ADX and the ADX period - 1 bars earlier).
#include <cmath>
#include <vector>

#include "momentum/arguments.h"
#include "momentum/directional.h"
#include "ta/momentum.h"

namespace ta {
namespace {

constexpr int kDefaultPeriod = 14;

// The directional index of smoothed sums; false when it is undefined (no
// range, or neither direction moved).
bool directionalIndex(const impl::DirectionalSums& sums, double& index) {
    if (impl::nearZero(sums.range)) return false;
    const double minusDI = 100.0 * (sums.minus / sums.range);
    const double plusDI = 100.0 * (sums.plus / sums.range);
    const double total = minusDI + plusDI;
    if (impl::nearZero(total)) return false;
    index = 100.0 * (std::fabs(minusDI - plusDI) / total);
    return true;
}

RetCode checkArguments(int startIdx, int endIdx, const double* inHigh,
                       const double* inLow, const double* inClose, int& timePeriod,
                       int* outBegIdx, int* outNBElement, const double* outReal) {
    if (const RetCode range = impl::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!impl::allSet(inHigh, inLow, inClose, outReal, outBegIdx, outNBElement))
        return BadParam;
    if (!impl::resolvePeriod(timePeriod, kDefaultPeriod, 2)) return BadParam;
    return Success;
}

// ADX over bars startIdx..endIdx (startIdx at or past the look-back).
int computeAdx(int startIdx, int endIdx, const double* inHigh, const double* inLow,
               const double* inClose, int timePeriod, double* outReal) {
    const double period = timePeriod;
    impl::DirectionalWalk walk(inHigh, inLow, inClose, startIdx - (2 * timePeriod - 1));
    impl::DirectionalSums sums;
    for (int i = 0; i < timePeriod - 1; ++i) sums.add(walk.next());
    double sumDX = 0.0;
    for (int i = 0; i < timePeriod; ++i) {
        sums.smooth(walk.next(), period);
        double index;
        if (directionalIndex(sums, index)) sumDX += index;
    }
    double adx = sumDX / period;
    int outIdx = 0;
    outReal[outIdx++] = adx;
    while (walk.bar() < endIdx) {
        sums.smooth(walk.next(), period);
        double index;
        if (directionalIndex(sums, index)) adx = ((adx * (period - 1)) + index) / period;
        outReal[outIdx++] = adx;
    }
    return outIdx;
}

}  // namespace

int DX_Lookback(int timePeriod) {
    return impl::resolvePeriod(timePeriod, kDefaultPeriod, 2) ? timePeriod : -1;
}

int ADX_Lookback(int timePeriod) {
    return impl::resolvePeriod(timePeriod, kDefaultPeriod, 2) ? 2 * timePeriod - 1 : -1;
}

int ADXR_Lookback(int timePeriod) {
    return impl::resolvePeriod(timePeriod, kDefaultPeriod, 2) ? 3 * timePeriod - 2 : -1;
}

RetCode DX(int startIdx, int endIdx, const double* inHigh, const double* inLow,
           const double* inClose, int timePeriod, int* outBegIdx, int* outNBElement,
           double* outReal) {
    if (const RetCode check = checkArguments(startIdx, endIdx, inHigh, inLow, inClose,
                                             timePeriod, outBegIdx, outNBElement, outReal);
        check != Success)
        return check;
    if (startIdx < timePeriod) startIdx = timePeriod;
    if (startIdx > endIdx) return impl::noOutput(outBegIdx, outNBElement);

    const double period = timePeriod;
    impl::DirectionalWalk walk(inHigh, inLow, inClose, startIdx - timePeriod);
    impl::DirectionalSums sums;
    for (int i = 0; i < timePeriod - 1; ++i) sums.add(walk.next());
    // Where the index is undefined the first bar gives 0, later bars repeat
    // the previous value.
    double dx = 0.0;
    int outIdx = 0;
    do {
        sums.smooth(walk.next(), period);
        double index;
        if (directionalIndex(sums, index)) dx = index;
        outReal[outIdx++] = dx;
    } while (walk.bar() < endIdx);
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

RetCode ADX(int startIdx, int endIdx, const double* inHigh, const double* inLow,
            const double* inClose, int timePeriod, int* outBegIdx, int* outNBElement,
            double* outReal) {
    if (const RetCode check = checkArguments(startIdx, endIdx, inHigh, inLow, inClose,
                                             timePeriod, outBegIdx, outNBElement, outReal);
        check != Success)
        return check;
    const int lookback = 2 * timePeriod - 1;
    if (startIdx < lookback) startIdx = lookback;
    if (startIdx > endIdx) return impl::noOutput(outBegIdx, outNBElement);
    *outNBElement = computeAdx(startIdx, endIdx, inHigh, inLow, inClose, timePeriod, outReal);
    *outBegIdx = startIdx;
    return Success;
}

RetCode ADXR(int startIdx, int endIdx, const double* inHigh, const double* inLow,
             const double* inClose, int timePeriod, int* outBegIdx, int* outNBElement,
             double* outReal) {
    if (const RetCode check = checkArguments(startIdx, endIdx, inHigh, inLow, inClose,
                                             timePeriod, outBegIdx, outNBElement, outReal);
        check != Success)
        return check;
    const int lookback = 3 * timePeriod - 2;
    if (startIdx < lookback) startIdx = lookback;
    if (startIdx > endIdx) return impl::noOutput(outBegIdx, outNBElement);

    const int lag = timePeriod - 1;
    std::vector<double> adx(endIdx - startIdx + 1 + lag);
    computeAdx(startIdx - lag, endIdx, inHigh, inLow, inClose, timePeriod, adx.data());
    int outIdx = 0;
    for (int i = lag; i < static_cast<int>(adx.size()); ++i, ++outIdx)
        outReal[outIdx] = (adx[i] + adx[i - lag]) / 2.0;
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace ta
