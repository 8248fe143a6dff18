// RSI and CMO: both follow Wilder-smoothed average gains and losses and differ
// only in how the two averages are combined.
#include "momentum/arguments.h"
#include "ta/momentum.h"

namespace ta {
namespace {

constexpr int kDefaultPeriod = 14;

int gainLossLookback(int timePeriod) {
    // Minimum period 2; the look-back is the period, because the first output needs timePeriod
    // changes, which is timePeriod + 1 values.
    return impl::resolvePeriod(timePeriod, kDefaultPeriod, 2) ? timePeriod : -1;
}

// The first averages are plain means over `timePeriod` changes; after that
// each bar blends in one more change with weight 1/period. The output of a
// bar is combine(averageGain, averageLoss).
template <typename Combine>
RetCode smoothGainsAndLosses(int startIdx, int endIdx, const double* inReal,
                             int timePeriod, int* outBegIdx, int* outNBElement,
                             double* outReal, Combine combine) {
    if (const RetCode range = impl::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!impl::allSet(inReal, outReal, outBegIdx, outNBElement)) return BadParam;
    if (!impl::resolvePeriod(timePeriod, kDefaultPeriod, 2)) return BadParam;
    // Clamps the start so the seeding loop below never reads before bar 0.
    if (startIdx < timePeriod) startIdx = timePeriod;
    if (startIdx > endIdx) return impl::noOutput(outBegIdx, outNBElement);

    const double period = timePeriod;
    const double keep = timePeriod - 1;
    // Seeding starts timePeriod bars before startIdx, so the first averages cover exactly the
    // changes ending at startIdx, and afterwards today is startIdx + 1.
    int today = startIdx - timePeriod;
    double previous = inReal[today++];
    double gain = 0.0;
    double loss = 0.0;
    for (int i = 0; i < timePeriod; ++i) {
        const double value = inReal[today++];
        const double change = value - previous;
        previous = value;
        // Losses are kept as positive magnitudes; a zero change adds 0 to the gains.
        if (change < 0) loss -= change; else gain += change;
    }
    // Plain means: with period 3 and changes +2, -1, +1, gain is 3 / 3 = 1 and loss is 1 / 3.
    loss /= period;
    gain /= period;

    int outIdx = 0;
    outReal[outIdx++] = combine(gain, loss);
    // Each pass adds one bar's change and one output, so outputs run from startIdx through endIdx.
    while (today <= endIdx) {
        const double value = inReal[today++];
        const double change = value - previous;
        previous = value;
        // Wilder smoothing, average = (average * (period - 1) + change) / period; with period 14,
        // an average gain of 1.0 and a new gain of 2.8 give (13 + 2.8) / 14 ≈ 1.129.
        loss *= keep;
        gain *= keep;
        if (change < 0) loss -= change; else gain += change;
        loss /= period;
        gain /= period;
        outReal[outIdx++] = combine(gain, loss);
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace

int RSI_Lookback(int timePeriod) { return gainLossLookback(timePeriod); }
int CMO_Lookback(int timePeriod) { return gainLossLookback(timePeriod); }

RetCode RSI(int startIdx, int endIdx, const double* inReal, int timePeriod,
            int* outBegIdx, int* outNBElement, double* outReal) {
    return smoothGainsAndLosses(startIdx, endIdx, inReal, timePeriod, outBegIdx,
                                outNBElement, outReal, [](double gain, double loss) {
                                    const double total = gain + loss;
                                    // Gain share of all movement, 0 to 100: gain 2 and loss 1 give
                                    // 100 * 2 / 3 ≈ 66.7; a flat series gives 0, not a division by
                                    // zero.
                                    return impl::nearZero(total) ? 0.0
                                                                 : 100.0 * (gain / total);
                                });
}

RetCode CMO(int startIdx, int endIdx, const double* inReal, int timePeriod,
            int* outBegIdx, int* outNBElement, double* outReal) {
    return smoothGainsAndLosses(
        startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement, outReal,
        [](double gain, double loss) {
            const double total = gain + loss;
            // Ranges from -100 to 100: gain 2 and loss 1 give 100 * (1 / 3) ≈ 33.3.
            return impl::nearZero(total) ? 0.0 : 100.0 * ((gain - loss) / total);
        });
}

}  // namespace ta
