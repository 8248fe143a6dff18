// APO and PPO: the spread between a fast and a slow moving average of any
// type, absolute or as a percentage of the slow one.
#include <cstddef>
#include <utility>
#include <vector>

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

// out[i] = spread(fast average, slow average) of the same bar.
template <typename Spread>
RetCode priceOscillator(int startIdx, int endIdx, const double* inReal, int fastPeriod,
                        int slowPeriod, int maType, int* outBegIdx, int* outNBElement,
                        double* outReal, Spread spread) {
    if (const RetCode range = impl::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!impl::allSet(inReal, outReal, outBegIdx, outNBElement)) return BadParam;
    if (!resolveParams(fastPeriod, slowPeriod, maType)) return BadParam;

    const int size = endIdx - startIdx + 1;
    std::vector<double> buffer(2 * static_cast<std::size_t>(size));
    double* fast = buffer.data();
    double* slow = fast + size;
    int fastBegIdx = 0;
    int fastCount = 0;
    RetCode code = MA(startIdx, endIdx, inReal, fastPeriod, maType, &fastBegIdx,
                      &fastCount, fast);
    if (code != Success) return code;
    int slowBegIdx = 0;
    int slowCount = 0;
    code = MA(startIdx, endIdx, inReal, slowPeriod, maType, &slowBegIdx, &slowCount, slow);
    if (code != Success) return code;
    if (slowCount == 0) return impl::noOutput(outBegIdx, outNBElement);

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
