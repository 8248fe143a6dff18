// Fast stochastic (%K: the close's place in the period's high-low range, %D:
// its moving average) and the stochastic of RSI.
#include <cstddef>
#include <vector>

#include "momentum/arguments.h"
#include "momentum/window_extreme.h"
#include "ta/momentum.h"
#include "ta/overlap.h"

namespace ta {
namespace {

constexpr int kDefaultFastK = 5;
constexpr int kDefaultFastD = 3;
constexpr int kDefaultRsiPeriod = 14;

// Resolves all three parameters in place and stops at the first one rejected.
bool resolveStochParams(int& fastKPeriod, int& fastDPeriod, int& maType) {
    return impl::resolvePeriod(fastKPeriod, kDefaultFastK, 1) &&
           impl::resolvePeriod(fastDPeriod, kDefaultFastD, 1) && impl::resolveMaType(maType);
}

// Parameters already resolved.
int stochLookback(int fastKPeriod, int fastDPeriod, int maType) {
    // %K needs fastKPeriod bars including today, hence fastKPeriod - 1; %D then adds the look-back
    // of its own average.
    return (fastKPeriod - 1) + MA_Lookback(fastDPeriod, maType);
}

}  // namespace

int STOCHF_Lookback(int fastKPeriod, int fastDPeriod, int fastDMAType) {
    // The parameters are copies, so resolving them here does not change the caller's values.
    if (!resolveStochParams(fastKPeriod, fastDPeriod, fastDMAType)) return -1;
    return stochLookback(fastKPeriod, fastDPeriod, fastDMAType);
}

RetCode STOCHF(int startIdx, int endIdx, const double* inHigh, const double* inLow,
               const double* inClose, int fastKPeriod, int fastDPeriod,
               int fastDMAType, int* outBegIdx, int* outNBElement, double* outFastK,
               double* outFastD) {
    if (const RetCode range = impl::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!impl::allSet(inHigh, inLow, inClose, outFastK, outFastD, outBegIdx, outNBElement))
        return BadParam;
    if (!resolveStochParams(fastKPeriod, fastDPeriod, fastDMAType)) return BadParam;
    const int kLookback = fastKPeriod - 1;
    const int dLookback = MA_Lookback(fastDPeriod, fastDMAType);
    const int lookback = kLookback + dLookback;
    // The first output bar must have a full %K window behind every %K value that its %D averages.
    if (startIdx < lookback) startIdx = lookback;
    if (startIdx > endIdx) return impl::noOutput(outBegIdx, outNBElement);

    // %K for every bar the %D average needs, computed before any output is
    // written (outputs may share storage with the inputs).
    const int firstK = startIdx - dLookback;
    // firstK is the earliest bar whose %K feeds the first %D, so count covers every %K from there
    // through endIdx.
    const int count = endIdx - firstK + 1;
    // A single allocation split into halves: %K values first, then the %D values.
    std::vector<double> buffer(2 * static_cast<std::size_t>(count));
    double* fastK = buffer.data();
    double* fastD = fastK + count;
    impl::WindowHighest highest(fastKPeriod);
    impl::WindowLowest lowest(fastKPeriod);
    // Preloads the kLookback bars before firstK, so the window is full when firstK is pushed.
    for (int bar = firstK - kLookback; bar < firstK; ++bar) {
        highest.push(bar, inHigh[bar]);
        lowest.push(bar, inLow[bar]);
    }
    for (int today = firstK; today <= endIdx; ++today) {
        highest.push(today, inHigh[today]);
        lowest.push(today, inLow[today]);
        // Dividing by range / 100 yields a percent: high 20, low 10 and close 15 give scale 0.1
        // and %K (15 - 10) / 0.1 = 50; a flat window gives 0.
        const double scale = (highest.value() - lowest.value()) / 100.0;
        fastK[today - firstK] =
            scale != 0.0 ? (inClose[today] - lowest.value()) / scale : 0.0;
    }

    int dBegIdx = 0;
    int dCount = 0;
    const RetCode code =
        MA(0, count - 1, fastK, fastDPeriod, fastDMAType, &dBegIdx, &dCount, fastD);
    if (code != Success) return code;
    // An average that yields nothing means no output, even when MA returns success.
    if (dCount == 0) return impl::noOutput(outBegIdx, outNBElement);
    for (int i = 0; i < dCount; ++i) {
        // Offsetting %K by dBegIdx pairs each %K with the %D that ends on the same bar, because
        // fastD[0] is already the first average.
        outFastK[i] = fastK[dBegIdx + i];
        outFastD[i] = fastD[i];
    }
    *outBegIdx = startIdx;
    *outNBElement = dCount;
    return Success;
}

int STOCHRSI_Lookback(int timePeriod, int fastKPeriod, int fastDPeriod,
                      int fastDMAType) {
    // The RSI period has a minimum of 2, as in RSI itself.
    if (!impl::resolvePeriod(timePeriod, kDefaultRsiPeriod, 2) ||
        !resolveStochParams(fastKPeriod, fastDPeriod, fastDMAType))
        return -1;
    // The RSI look-back, then the stochastic look-back applied to the RSI series.
    return RSI_Lookback(timePeriod) + stochLookback(fastKPeriod, fastDPeriod, fastDMAType);
}

RetCode STOCHRSI(int startIdx, int endIdx, const double* inReal, int timePeriod,
                 int fastKPeriod, int fastDPeriod, int fastDMAType, int* outBegIdx,
                 int* outNBElement, double* outFastK, double* outFastD) {
    if (const RetCode range = impl::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!impl::allSet(inReal, outFastK, outFastD, outBegIdx, outNBElement)) return BadParam;
    if (!impl::resolvePeriod(timePeriod, kDefaultRsiPeriod, 2) ||
        !resolveStochParams(fastKPeriod, fastDPeriod, fastDMAType))
        return BadParam;
    // Parameters are already resolved here, so the shared helper takes them as they are.
    const int stochfLookback = stochLookback(fastKPeriod, fastDPeriod, fastDMAType);
    const int lookback = RSI_Lookback(timePeriod) + stochfLookback;
    if (startIdx < lookback) startIdx = lookback;
    if (startIdx > endIdx) return impl::noOutput(outBegIdx, outNBElement);

    // RSI over the bars the stochastic needs, starting its own look-back
    // from the beginning of the range.
    const int count = endIdx - startIdx + 1 + stochfLookback;
    // One RSI value for each bar from startIdx - stochfLookback through endIdx, the bars whose RSI
    // the stochastic reads.
    std::vector<double> rsi(count);
    int rsiBegIdx = 0;
    int rsiCount = 0;
    // Because startIdx is at least the RSI look-back plus stochfLookback, this start is past the
    // RSI look-back, so the RSI values begin right at it.
    RetCode code = RSI(startIdx - stochfLookback, endIdx, inReal, timePeriod, &rsiBegIdx,
                       &rsiCount, rsi.data());
    if (code != Success) return code;
    int stochBegIdx = 0;
    // The RSI series is passed as high, low and close alike, so %K is where the RSI sits in its
    // own range over fastKPeriod bars; outNBElement is written directly by STOCHF.
    code = STOCHF(0, rsiCount - 1, rsi.data(), rsi.data(), rsi.data(), fastKPeriod,
                  fastDPeriod, fastDMAType, &stochBegIdx, outNBElement, outFastK, outFastD);
    // A STOCHF failure is passed back to the caller unchanged.
    if (code != Success) return code;
    *outBegIdx = *outNBElement > 0 ? startIdx : 0;
    return Success;
}

}  // namespace ta
