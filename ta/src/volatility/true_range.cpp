// TRANGE, ATR and NATR.
#include "volatility/true_range.h"

#include "momentum/arguments.h"
#include "ta/volatility.h"

namespace ta {
namespace {

constexpr int kDefaultPeriod = 14;

// ATR and NATR share the smoothing; `scale(bar, atr)` turns the average of
// bar into the output value.
template <typename Scale>
RetCode averageTrueRange(int startIdx, int endIdx, const double* inHigh,
                         const double* inLow, const double* inClose, int timePeriod,
                         int* outBegIdx, int* outNBElement, double* outReal,
                         Scale scale) {
    if (const RetCode range = impl::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!impl::allSet(inHigh, inLow, inClose, outReal, outBegIdx, outNBElement))
        return BadParam;
    if (!impl::resolvePeriod(timePeriod, kDefaultPeriod, 1)) return BadParam;
    if (startIdx < timePeriod) startIdx = timePeriod;
    if (startIdx > endIdx) return impl::noOutput(outBegIdx, outNBElement);

    // Seed: the simple mean of the true ranges of the first period bars.
    auto rangeOf = [&](int bar) {
        return impl::trueRange(inHigh[bar], inLow[bar], inClose[bar - 1]);
    };
    double sum = 0.0;
    for (int bar = startIdx - timePeriod + 1; bar <= startIdx; ++bar) sum += rangeOf(bar);
    double average = sum / timePeriod;
    const double keep = timePeriod - 1;
    int outIdx = 0;
    outReal[outIdx++] = scale(startIdx, average);
    // Outputs lag their bars by at least one, so the high, low and the two
    // closes a bar needs are still unwritten even when the output array is
    // one of the inputs.
    for (int bar = startIdx + 1; bar <= endIdx; ++bar) {
        average *= keep;
        average += rangeOf(bar);
        average /= timePeriod;
        outReal[outIdx++] = scale(bar, average);
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

int averageLookback(int timePeriod) {
    return impl::resolvePeriod(timePeriod, kDefaultPeriod, 1) ? timePeriod : -1;
}

}  // namespace

int TRANGE_Lookback() { return 1; }

RetCode TRANGE(int startIdx, int endIdx, const double* inHigh, const double* inLow,
               const double* inClose, int* outBegIdx, int* outNBElement,
               double* outReal) {
    if (const RetCode range = impl::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!impl::allSet(inHigh, inLow, inClose, outReal, outBegIdx, outNBElement))
        return BadParam;
    if (startIdx < 1) startIdx = 1;
    if (startIdx > endIdx) return impl::noOutput(outBegIdx, outNBElement);
    int outIdx = 0;
    for (int today = startIdx; today <= endIdx; ++today)
        outReal[outIdx++] = impl::trueRange(inHigh[today], inLow[today], inClose[today - 1]);
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

int ATR_Lookback(int timePeriod) { return averageLookback(timePeriod); }
int NATR_Lookback(int timePeriod) { return averageLookback(timePeriod); }

RetCode ATR(int startIdx, int endIdx, const double* inHigh, const double* inLow,
            const double* inClose, int timePeriod, int* outBegIdx, int* outNBElement,
            double* outReal) {
    return averageTrueRange(startIdx, endIdx, inHigh, inLow, inClose, timePeriod,
                            outBegIdx, outNBElement, outReal,
                            [](int, double average) { return average; });
}

// A period of 1 is normalised like every other period: the bar's true range
// as a percentage of its close.
RetCode NATR(int startIdx, int endIdx, const double* inHigh, const double* inLow,
             const double* inClose, int timePeriod, int* outBegIdx, int* outNBElement,
             double* outReal) {
    return averageTrueRange(startIdx, endIdx, inHigh, inLow, inClose, timePeriod,
                            outBegIdx, outNBElement, outReal,
                            [inClose](int bar, double average) {
                                const double close = inClose[bar];
                                return impl::nearZero(close) ? 0.0
                                                             : (average / close) * 100.0;
                            });
}

}  // namespace ta
