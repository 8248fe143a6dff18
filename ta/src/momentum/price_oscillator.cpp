// APO and PPO: the spread between a fast and a slow moving average of any
// type, absolute or as a percentage of the slow one.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

#include "internal/window_sum.h"
#include "momentum/arguments.h"
#include "ta/momentum.h"
#include "ta/overlap.h"

namespace ta {
namespace {

constexpr int kDefaultFast = 12;
constexpr int kDefaultSlow = 26;

// Resolves defaults and puts the shorter period first.
bool resolveParams(int& fastPeriod, int& slowPeriod, int& maType) {
    if (!impl::resolvePeriod(fastPeriod, kDefaultFast, 2) ||
        !impl::resolvePeriod(slowPeriod, kDefaultSlow, 2) || !impl::resolveMaType(maType))
        return false;
    if (slowPeriod < fastPeriod) std::swap(slowPeriod, fastPeriod);
    return true;
}

int oscillatorLookback(int fastPeriod, int slowPeriod, int maType) {
    if (!resolveParams(fastPeriod, slowPeriod, maType)) return -1;
    return MA_Lookback(slowPeriod, maType);
}

// The spread of two simple averages in one pass, with no series in between:
// both running sums advance together, so neither waits on the other's
// additions. Each sum starts where SMA would start it for the same call, so
// the values are SMA's to the bit.
template <typename Spread>
RetCode simpleAverageSpread(int startIdx, int endIdx, const double* inReal, int fastPeriod,
                            int slowPeriod, int* outBegIdx, int* outNBElement,
                            double* outReal, Spread spread) {
    const int fastBegIdx = std::max(startIdx, fastPeriod - 1);
    const int slowBegIdx = std::max(startIdx, slowPeriod - 1);
    if (slowBegIdx > endIdx) return impl::noOutput(outBegIdx, outNBElement);
    detail::TrailingWindowSum fast(inReal, fastBegIdx, fastPeriod - 1);
    detail::TrailingWindowSum slow(inReal, slowBegIdx, slowPeriod - 1);
    for (int today = fastBegIdx; today < slowBegIdx; ++today) fast.next();
    // Both divisions in one instruction: two lanes of a vector (the compiler's vector
    // extensions), each rounded as a division of its own.
    using Lanes = double __attribute__((vector_size(16)));
    const Lanes periods = {static_cast<double>(fastPeriod), static_cast<double>(slowPeriod)};
    int outIdx = 0;
    for (int today = slowBegIdx; today <= endIdx; ++today) {
        const Lanes totals = {fast.next(), slow.next()};
        const Lanes averages = totals / periods;
        outReal[outIdx++] = spread(averages[0], averages[1]);
    }
    *outBegIdx = slowBegIdx;
    *outNBElement = outIdx;
    return Success;
}

// out[i] = spread(fast average, slow average) of the same bar.
template <typename Spread>
RetCode priceOscillator(int startIdx, int endIdx, const double* inReal, int fastPeriod,
                        int slowPeriod, int maType, int* outBegIdx, int* outNBElement,
                        double* outReal, Spread spread) {
    if (const RetCode range = impl::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!impl::allSet(inReal, outReal, outBegIdx, outNBElement)) return BadParam;
    if (!resolveParams(fastPeriod, slowPeriod, maType)) return BadParam;

    if (maType == static_cast<int>(MAType::SMA))
        return simpleAverageSpread(startIdx, endIdx, inReal, fastPeriod, slowPeriod, outBegIdx,
                                   outNBElement, outReal, spread);

    // The slow average goes to a scratch series, left uninitialised as MA
    // writes every value read back. The fast one goes straight to the
    // output, unless the output is also the input, which the slow average
    // has to read first in full.
    const std::size_t size = static_cast<std::size_t>(endIdx - startIdx + 1);
    const bool outputIsInput = outReal == inReal;
    std::unique_ptr<double[]> scratch(new double[outputIsInput ? 2 * size : size]);
    double* slow = scratch.get();
    double* fast = outputIsInput ? slow + size : outReal;
    int slowBegIdx = 0;
    int slowCount = 0;
    RetCode code = MA(startIdx, endIdx, inReal, slowPeriod, maType, &slowBegIdx, &slowCount, slow);
    if (code != Success) return code;
    if (slowCount == 0) return impl::noOutput(outBegIdx, outNBElement);
    int fastBegIdx = 0;
    int fastCount = 0;
    code = MA(startIdx, endIdx, inReal, fastPeriod, maType, &fastBegIdx, &fastCount, fast);
    if (code != Success) return code;

    // The fast average starts no later than the slow one, so when it lies in
    // the output, out[i] is written only after fast[i + offset] is read.
    const int offset = slowBegIdx - fastBegIdx;
    for (int i = 0; i < slowCount; ++i) outReal[i] = spread(fast[i + offset], slow[i]);
    *outBegIdx = slowBegIdx;
    *outNBElement = slowCount;
    return Success;
}

}  // namespace

int APO_Lookback(int fastPeriod, int slowPeriod, int maType) {
    return oscillatorLookback(fastPeriod, slowPeriod, maType);
}

int PPO_Lookback(int fastPeriod, int slowPeriod, int maType) {
    return oscillatorLookback(fastPeriod, slowPeriod, maType);
}

RetCode APO(int startIdx, int endIdx, const double* inReal, int fastPeriod,
            int slowPeriod, int maType, int* outBegIdx, int* outNBElement,
            double* outReal) {
    return priceOscillator(startIdx, endIdx, inReal, fastPeriod, slowPeriod, maType,
                           outBegIdx, outNBElement, outReal,
                           [](double fast, double slow) { return fast - slow; });
}

RetCode PPO(int startIdx, int endIdx, const double* inReal, int fastPeriod,
            int slowPeriod, int maType, int* outBegIdx, int* outNBElement,
            double* outReal) {
    return priceOscillator(startIdx, endIdx, inReal, fastPeriod, slowPeriod, maType,
                           outBegIdx, outNBElement, outReal, [](double fast, double slow) {
                               return impl::nearZero(slow) ? 0.0
                                                           : ((fast - slow) / slow) * 100.0;
                           });
}

}  // namespace ta
