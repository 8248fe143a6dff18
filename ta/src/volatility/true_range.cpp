// TRANGE, ATR and NATR.
#include "volatility/true_range.h"

#include <vector>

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

    // The true ranges of the seed window and of every output bar, so the
    // inputs are read before any output is written.
    const int first = startIdx - timePeriod + 1;
    std::vector<double> ranges(endIdx - first + 1);
    for (int bar = first; bar <= endIdx; ++bar)
        ranges[bar - first] = impl::trueRange(inHigh[bar], inLow[bar], inClose[bar - 1]);

    double sum = 0.0;
    for (int i = 0; i < timePeriod; ++i) sum += ranges[i];
    double average = sum / timePeriod;
    const double keep = timePeriod - 1;
    int outIdx = 0;
    outReal[outIdx++] = scale(startIdx, average);
    for (int bar = startIdx + 1; bar <= endIdx; ++bar) {
        average *= keep;
        average += ranges[bar - first];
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
    // Outputs lag their bars, so each close is still unwritten when read even
    // if the output array is the close input.
    return averageTrueRange(startIdx, endIdx, inHigh, inLow, inClose, timePeriod,
                            outBegIdx, outNBElement, outReal,
                            [inClose](int bar, double average) {
                                const double close = inClose[bar];
                                return impl::nearZero(close) ? 0.0
                                                             : (average / close) * 100.0;
                            });
}

}  // namespace ta
