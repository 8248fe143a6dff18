// DX (spread of +DI and -DI relative to their sum), ADX (its Wilder average)
// and ADXR (mean of today's ADX and the ADX period - 1 bars earlier).
#include <cmath>
#include <memory>
#include <new>

#include "momentum/arguments.h"
#include "momentum/directional.h"
#include "ta/momentum.h"

namespace ta {
namespace {

constexpr int kDefaultPeriod = 14;

// The directional index of smoothed sums; false when it is undefined (no
// range, or neither direction moved).
bool directionalIndex(const impl::DirectionalSums& sums, double& index) {
    // A range within 1e-8 of zero, or indicators summing to within 1e-8 of zero, leaves the index
    // undefined instead of dividing.
    if (impl::nearZero(sums.range())) return false;
    const impl::DoublePair indicators = sums.indicators();
    const double plusDI = indicators[0];
    const double minusDI = indicators[1];
    const double total = minusDI + plusDI;
    if (impl::nearZero(total)) return false;
    // With +DI 30 and -DI 10, the index is 100 * 20 / 40 = 50.
    index = 100.0 * (std::fabs(minusDI - plusDI) / total);
    return true;
}

// Checks the range first, then the pointers, then the period. The period's default marker is
// resolved in the caller's variable through the reference.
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

// ADX over bars startIdx..endIdx (startIdx at or past the look-back), handed
// to emit(value) bar by bar.
template <typename Emit>
void computeAdx(int startIdx, int endIdx, const double* inHigh, const double* inLow,
                const double* inClose, int timePeriod, Emit emit) {
    const double period = timePeriod;
    // p - 1 steps seed the sums, and p more each contribute a DX. That is 2p - 1 steps in all,
    // matching the look-back the callers narrow startIdx to.
    impl::DirectionalWalk<true> walk(inHigh, inLow, inClose, startIdx - (2 * timePeriod - 1));
    impl::DirectionalSums sums;
    for (int i = 0; i < timePeriod - 1; ++i) sums.add(walk.next());
    double sumDX = 0.0;
    for (int i = 0; i < timePeriod; ++i) {
        sums.smooth(walk.next(), period);
        double index;
        // An undefined DX adds nothing but still counts in the division by the period, which pulls
        // the first ADX towards 0.
        if (directionalIndex(sums, index)) sumDX += index;
    }
    double adx = sumDX / period;
    emit(adx);
    while (walk.bar() < endIdx) {
        sums.smooth(walk.next(), period);
        double index;
        // Wilder smoothing: with period 14, an ADX of 20 and a DX of 34 give (20 * 13 + 34) / 14 =
        // 21. An undefined DX leaves the ADX unchanged.
        if (directionalIndex(sums, index)) adx = ((adx * (period - 1)) + index) / period;
        emit(adx);
    }
}

}  // namespace

// DX needs timePeriod bars of moves, so its look-back is 14 by default. ADX adds timePeriod - 1
// for its first average (27), and ADXR adds another timePeriod - 1 for its lag (40).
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
    // Moves startIdx to the DX look-back; a range ending before it returns the empty result.
    if (startIdx < timePeriod) startIdx = timePeriod;
    if (startIdx > endIdx) return impl::noOutput(outBegIdx, outNBElement);

    const double period = timePeriod;
    impl::DirectionalWalk<true> walk(inHigh, inLow, inClose, startIdx - timePeriod);
    impl::DirectionalSums sums;
    // The first p - 1 steps only seed the sums. The do-while then writes one value per step, and
    // at least one, since startIdx is at most endIdx.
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
    // ADX's first value needs timePeriod DX values after the seed, hence 2 * timePeriod - 1.
    const int lookback = 2 * timePeriod - 1;
    if (startIdx < lookback) startIdx = lookback;
    if (startIdx > endIdx) return impl::noOutput(outBegIdx, outNBElement);
    int outIdx = 0;
    computeAdx(startIdx, endIdx, inHigh, inLow, inClose, timePeriod,
               [&](double adx) { outReal[outIdx++] = adx; });
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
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

    // The ADX of the last `lag` bars waits in a ring until it is paired with
    // the ADX `lag` bars later.
    const int lag = timePeriod - 1;
    // lag is at least 1 because the period is at least 2. If the ring cannot be allocated,
    // AllocError is returned before any output.
    std::unique_ptr<double[]> earlier(new (std::nothrow) double[lag]);
    if (!earlier) return AllocError;
    int seen = 0;
    int slot = 0;
    int outIdx = 0;
    // ADX starts lag bars before startIdx. That start is still at or past the ADX look-back,
    // because startIdx >= 3p - 2 gives startIdx - (p - 1) >= 2p - 1.
    computeAdx(startIdx - lag, endIdx, inHigh, inLow, inClose, timePeriod, [&](double adx) {
        // The first lag ADX values are only stored. From then on each is averaged with the one lag
        // bars older, so with period 14 the ADX at bar 40 pairs with the one at bar 27.
        if (seen < lag)
            ++seen;
        else
            outReal[outIdx++] = (adx + earlier[slot]) / 2.0;
        // The slot is overwritten only after being read above, so each slot holds the ADX from lag
        // bars earlier when its turn comes.
        earlier[slot] = adx;
        if (++slot == lag) slot = 0;
    });
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace ta
