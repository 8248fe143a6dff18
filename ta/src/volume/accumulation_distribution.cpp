// Chaikin accumulation/distribution line and oscillator.
#include <algorithm>

#include "momentum/arguments.h"
#include "ta/volume.h"

namespace ta {
namespace {

constexpr int kDefaultFast = 3;
constexpr int kDefaultSlow = 10;

// Adds one bar's money flow volume to the running line: the volume weighted
// by where the close sits between low (-1) and high (+1).
class AccumulationLine {
public:
    AccumulationLine(const double* high, const double* low, const double* close,
                     const double* volume)
        : high_(high), low_(low), close_(close), volume_(volume) {}

    double add(int bar) {
        const double high = high_[bar];
        const double low = low_[bar];
        const double range = high - low;
        const double close = close_[bar];
        if (range > 0.0) line_ += (((close - low) - (high - close)) / range) * volume_[bar];
        return line_;
    }

private:
    const double* high_;
    const double* low_;
    const double* close_;
    const double* volume_;
    double line_ = 0.0;
};

bool resolvePeriods(int& fastPeriod, int& slowPeriod) {
    return impl::resolvePeriod(fastPeriod, kDefaultFast, 2) &&
           impl::resolvePeriod(slowPeriod, kDefaultSlow, 2);
}

}  // namespace

int AD_Lookback() { return 0; }

RetCode AD(int startIdx, int endIdx, const double* inHigh, const double* inLow,
           const double* inClose, const double* inVolume, int* outBegIdx,
           int* outNBElement, double* outReal) {
    if (const RetCode range = impl::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!impl::allSet(inHigh, inLow, inClose, inVolume, outReal, outBegIdx, outNBElement))
        return BadParam;
    AccumulationLine line(inHigh, inLow, inClose, inVolume);
    int outIdx = 0;
    for (int today = startIdx; today <= endIdx; ++today) outReal[outIdx++] = line.add(today);
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

int ADOSC_Lookback(int fastPeriod, int slowPeriod) {
    if (!resolvePeriods(fastPeriod, slowPeriod)) return -1;
    return std::max(fastPeriod, slowPeriod) - 1;
}

// Both averages start from the first bar's line value (not from a simple
// mean) and run from the start of the look-back.
RetCode ADOSC(int startIdx, int endIdx, const double* inHigh, const double* inLow,
              const double* inClose, const double* inVolume, int fastPeriod,
              int slowPeriod, int* outBegIdx, int* outNBElement, double* outReal) {
    if (const RetCode range = impl::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!impl::allSet(inHigh, inLow, inClose, inVolume, outReal, outBegIdx, outNBElement))
        return BadParam;
    if (!resolvePeriods(fastPeriod, slowPeriod)) return BadParam;
    const int lookback = std::max(fastPeriod, slowPeriod) - 1;
    if (startIdx < lookback) startIdx = lookback;
    if (startIdx > endIdx) return impl::noOutput(outBegIdx, outNBElement);

    const double fastK = impl::periodToK(fastPeriod);
    const double fastKeep = 1.0 - fastK;
    const double slowK = impl::periodToK(slowPeriod);
    const double slowKeep = 1.0 - slowK;

    AccumulationLine line(inHigh, inLow, inClose, inVolume);
    int today = startIdx - lookback;
    double fast = line.add(today);
    double slow = fast;
    for (++today; today < startIdx; ++today) {
        const double value = line.add(today);
        fast = (fastK * value) + (fastKeep * fast);
        slow = (slowK * value) + (slowKeep * slow);
    }
    int outIdx = 0;
    for (; today <= endIdx; ++today) {
        const double value = line.add(today);
        fast = (fastK * value) + (fastKeep * fast);
        slow = (slowK * value) + (slowKeep * slow);
        outReal[outIdx++] = fast - slow;
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace ta
