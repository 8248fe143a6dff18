// PLUS_DM, MINUS_DM (Wilder-smoothed directional movement) and PLUS_DI,
// MINUS_DI (the same relative to the smoothed true range, in percent).
#include "momentum/arguments.h"
#include "momentum/directional.h"
#include "ta/momentum.h"

namespace ta {
namespace {

// Passed to resolvePeriod as the default; the lookbacks below use the period as it comes back from
// that call.
constexpr int kDefaultPeriod = 14;

using impl::Side;

// Period 1 needs one earlier bar for its first move. Longer periods start the walk lookback bars
// back so that period - 1 moves fill the seed sum and the walk stands at startIdx. Period 14 gives
// 13: the moves of bars 1 to 13 are summed into the output for bar 13. Returns -1 when the period
// cannot be resolved.
int movementLookback(int timePeriod) {
    if (!impl::resolvePeriod(timePeriod, kDefaultPeriod, 1)) return -1;
    return timePeriod > 1 ? timePeriod - 1 : 1;
}

// One more bar than the movement needs: the seed takes period - 1 moves, then a Wilder step is
// applied before the first value is written, so period 14 first outputs at bar 14.
int indicatorLookback(int timePeriod) {
    if (!impl::resolvePeriod(timePeriod, kDefaultPeriod, 1)) return -1;
    return timePeriod > 1 ? timePeriod : 1;
}

// The side is a template argument: the other side's move and sum then cost
// nothing.
template <Side kSide>
RetCode movement(int startIdx, int endIdx, const double* inHigh, const double* inLow,
                 int timePeriod, int* outBegIdx, int* outNBElement, double* outReal) {
    if (const RetCode range = impl::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!impl::allSet(inHigh, inLow, outReal, outBegIdx, outNBElement)) return BadParam;
    if (!impl::resolvePeriod(timePeriod, kDefaultPeriod, 1)) return BadParam;
    const int lookback = movementLookback(timePeriod);
    // Raising startIdx to the lookback keeps every bar the walk reads at index 0 or later. When
    // nothing is left to compute, noOutput answers without outReal being touched.
    if (startIdx < lookback) startIdx = lookback;
    if (startIdx > endIdx) return impl::noOutput(outBegIdx, outNBElement);

    int outIdx = 0;
    // The walk starts one bar back so its first next() yields startIdx's move, and the loop writes
    // one value per bar up to endIdx.
    if (timePeriod == 1) {
        // No smoothing: each bar's own move.
        impl::DirectionalWalk<false> walk(inHigh, inLow, nullptr, startIdx - 1);
        while (walk.bar() < endIdx) outReal[outIdx++] = impl::sideOf<kSide>(walk.next());
    } else {
        const double period = timePeriod;
        impl::DirectionalWalk<false> walk(inHigh, inLow, nullptr, startIdx - lookback);
        double total = 0.0;
        // Seeding moves the walk up to startIdx, and the plain sum of those period - 1 moves is
        // the first output, unsmoothed.
        for (int i = 0; i < timePeriod - 1; ++i) total += impl::sideOf<kSide>(walk.next());
        outReal[outIdx++] = total;
        while (walk.bar() < endIdx) {
            // For example, total 13, move 2 and period 14 give 13 - 13/14 + 2, about 14.07.
            total = impl::wilderSum(total, impl::sideOf<kSide>(walk.next()), period);
            outReal[outIdx++] = total;
        }
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

template <Side kSide>
RetCode indicator(int startIdx, int endIdx, const double* inHigh, const double* inLow,
                  const double* inClose, int timePeriod, int* outBegIdx,
                  int* outNBElement, double* outReal) {
    if (const RetCode range = impl::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!impl::allSet(inHigh, inLow, inClose, outReal, outBegIdx, outNBElement))
        return BadParam;
    if (!impl::resolvePeriod(timePeriod, kDefaultPeriod, 1)) return BadParam;
    const int lookback = indicatorLookback(timePeriod);
    if (startIdx < lookback) startIdx = lookback;
    if (startIdx > endIdx) return impl::noOutput(outBegIdx, outNBElement);

    int outIdx = 0;
    if (timePeriod == 1) {
        // No smoothing: the bar's move as a fraction of its true range.
        impl::DirectionalWalk<true> walk(inHigh, inLow, inClose, startIdx - 1);
        while (walk.bar() < endIdx) {
            const impl::DirectionalMove move = walk.next();
            const double value = impl::sideOf<kSide>(move);
            // A zero move or a near-zero range gives 0, which also keeps a flat bar from being
            // divided by.
            outReal[outIdx++] =
                (value == 0.0 || impl::nearZero(move.range)) ? 0.0 : value / move.range;
        }
    } else {
        const double period = timePeriod;
        impl::DirectionalWalk<true> walk(inHigh, inLow, inClose, startIdx - lookback);
        // One side's sum and the range's, as scalars: the paired sums of
        // DirectionalSums would only add work for the side not wanted.
        double moveSum = 0.0;
        double rangeSum = 0.0;
        for (int i = 0; i < timePeriod - 1; ++i) {
            const impl::DirectionalMove move = walk.next();
            moveSum += impl::sideOf<kSide>(move);
            rangeSum += move.range;
        }
        // A do-while, so one Wilder step always comes before the first output. startIdx <= endIdx
        // is already checked, and after the seed the walk sits one bar before startIdx, so the
        // first pass lands on startIdx.
        do {
            const impl::DirectionalMove move = walk.next();
            moveSum = impl::wilderSum(moveSum, impl::sideOf<kSide>(move), period);
            rangeSum = impl::wilderSum(rangeSum, move.range, period);
            // The value is a percent of the smoothed range; a near-zero range sum gives 0 instead
            // of a division.
            outReal[outIdx++] =
                impl::nearZero(rangeSum) ? 0.0 : 100.0 * (moveSum / rangeSum);
        } while (walk.bar() < endIdx);
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace

// Both sides share one lookback, since the walk and the seeding do not depend on the side.
int PLUS_DM_Lookback(int timePeriod) { return movementLookback(timePeriod); }
int MINUS_DM_Lookback(int timePeriod) { return movementLookback(timePeriod); }
int PLUS_DI_Lookback(int timePeriod) { return indicatorLookback(timePeriod); }
int MINUS_DI_Lookback(int timePeriod) { return indicatorLookback(timePeriod); }

// Plus and minus differ only in the Side argument, which picks the field sideOf reads.
RetCode PLUS_DM(int startIdx, int endIdx, const double* inHigh, const double* inLow,
                int timePeriod, int* outBegIdx, int* outNBElement, double* outReal) {
    return movement<Side::Plus>(startIdx, endIdx, inHigh, inLow, timePeriod, outBegIdx,
                                outNBElement, outReal);
}

RetCode MINUS_DM(int startIdx, int endIdx, const double* inHigh, const double* inLow,
                 int timePeriod, int* outBegIdx, int* outNBElement, double* outReal) {
    return movement<Side::Minus>(startIdx, endIdx, inHigh, inLow, timePeriod, outBegIdx,
                                 outNBElement, outReal);
}

RetCode PLUS_DI(int startIdx, int endIdx, const double* inHigh, const double* inLow,
                const double* inClose, int timePeriod, int* outBegIdx,
                int* outNBElement, double* outReal) {
    return indicator<Side::Plus>(startIdx, endIdx, inHigh, inLow, inClose, timePeriod,
                                 outBegIdx, outNBElement, outReal);
}

RetCode MINUS_DI(int startIdx, int endIdx, const double* inHigh, const double* inLow,
                 const double* inClose, int timePeriod, int* outBegIdx,
                 int* outNBElement, double* outReal) {
    return indicator<Side::Minus>(startIdx, endIdx, inHigh, inLow, inClose, timePeriod,
                                  outBegIdx, outNBElement, outReal);
}

}  // namespace ta
