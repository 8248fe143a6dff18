// MACD: the spread between a fast and a slow exponential average, its own
// exponential average (the signal line) and the difference of the two (the
// histogram). MACDFIX uses the classic fixed factors of 12 and 26 bars.
#include <cstddef>
#include <utility>
#include <vector>

#include "momentum/arguments.h"
#include "momentum/exponential_average.h"
#include "ta/momentum.h"

namespace ta {
namespace {

constexpr int kDefaultFast = 12;
constexpr int kDefaultSlow = 26;
constexpr int kDefaultSignal = 9;
// Fixed factors for MACDFIX, used in place of periodToK; the 12 and 26 bar periods still set how
// many values seed each average.
constexpr double kFixedFastK = 0.15;
constexpr double kFixedSlowK = 0.075;

// period sets the seed, a simple mean over that many values; k weights each new value against the
// running average.
struct Averages {
    int period;
    double k;
};

// The slow average's seed comes first, then the signal's seed: slow 26 and signal 9 give 25 + 8 =
// 33. The fast period does not enter, because it is never the longer one.
int macdLookback(int slowPeriod, int signalPeriod) {
    return (slowPeriod - 1) + (signalPeriod - 1);
}

// A signal period of 1 makes the signal line the MACD line itself.
RetCode computeMacd(int startIdx, int endIdx, const double* inReal, Averages fast,
                    Averages slow, int signalPeriod, int* outBegIdx, int* outNBElement,
                    double* outMACD, double* outMACDSignal, double* outMACDHist) {
    const int signalLookback = signalPeriod - 1;
    const int lookback = macdLookback(slow.period, signalPeriod);
    if (startIdx < lookback) startIdx = lookback;
    if (startIdx > endIdx) return impl::noOutput(outBegIdx, outNBElement);

    // Both averages start signalLookback bars early so the signal line has
    // its look-back; the fast one is seeded over the bars ending there too.
    const int first = startIdx - signalLookback;
    // first is at least slow.period - 1 because startIdx was raised to the lookback, which meets
    // exponentialAverage's precondition for both averages. startIdx 33 with signal 9 gives first
    // 25.
    const int count = endIdx - first + 1;
    // One allocation split into two halves of count values each; the size is widened before it is
    // doubled.
    std::vector<double> buffer(2 * static_cast<std::size_t>(count));
    double* line = buffer.data();
    double* other = line + count;
    impl::exponentialAverage(inReal, first, endIdx, slow.period, slow.k, other);
    impl::exponentialAverage(inReal, first, endIdx, fast.period, fast.k, line);
    // line now holds the MACD line for bars first to endIdx; the slow values in other are not
    // needed again.
    for (int i = 0; i < count; ++i) line[i] -= other[i];
    // The signal average reads line from index signalLookback on and overwrites other, giving
    // count - signalLookback values, one for each bar from startIdx to endIdx.
    const int outCount = impl::exponentialAverage(line, signalLookback, count - 1,
                                                  signalPeriod,
                                                  impl::periodToK(signalPeriod), other);
    for (int i = 0; i < outCount; ++i) {
        // line[signalLookback + i] is the MACD of the same bar as other[i].
        const double macd = line[signalLookback + i];
        outMACD[i] = macd;
        outMACDSignal[i] = other[i];
        outMACDHist[i] = macd - other[i];
    }
    *outBegIdx = startIdx;
    *outNBElement = outCount;
    return Success;
}

bool resolveMacdPeriods(int& fastPeriod, int& slowPeriod, int& signalPeriod) {
    if (!impl::resolvePeriod(fastPeriod, kDefaultFast, 2) ||
        !impl::resolvePeriod(slowPeriod, kDefaultSlow, 2) ||
        !impl::resolvePeriod(signalPeriod, kDefaultSignal, 1))
        return false;
    // The longer period always ends up as slow, so 26, 12 gives the same result as 12, 26.
    if (slowPeriod < fastPeriod) std::swap(slowPeriod, fastPeriod);
    return true;
}

}  // namespace

int MACD_Lookback(int fastPeriod, int slowPeriod, int signalPeriod) {
    // The periods are copies here, so resolving and swapping them changes nothing for the caller.
    if (!resolveMacdPeriods(fastPeriod, slowPeriod, signalPeriod)) return -1;
    return macdLookback(slowPeriod, signalPeriod);
}

RetCode MACD(int startIdx, int endIdx, const double* inReal, int fastPeriod,
             int slowPeriod, int signalPeriod, int* outBegIdx, int* outNBElement,
             double* outMACD, double* outMACDSignal, double* outMACDHist) {
    if (const RetCode range = impl::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!impl::allSet(inReal, outMACD, outMACDSignal, outMACDHist, outBegIdx,
                      outNBElement))
        return BadParam;
    if (!resolveMacdPeriods(fastPeriod, slowPeriod, signalPeriod)) return BadParam;
    return computeMacd(startIdx, endIdx, inReal,
                       {fastPeriod, impl::periodToK(fastPeriod)},
                       {slowPeriod, impl::periodToK(slowPeriod)}, signalPeriod, outBegIdx,
                       outNBElement, outMACD, outMACDSignal, outMACDHist);
}

int MACDFIX_Lookback(int signalPeriod) {
    if (!impl::resolvePeriod(signalPeriod, kDefaultSignal, 1)) return -1;
    // The slow period is fixed at 26, so the lookback is 25 + signalPeriod - 1.
    return macdLookback(kDefaultSlow, signalPeriod);
}

RetCode MACDFIX(int startIdx, int endIdx, const double* inReal, int signalPeriod,
                int* outBegIdx, int* outNBElement, double* outMACD,
                double* outMACDSignal, double* outMACDHist) {
    if (const RetCode range = impl::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!impl::allSet(inReal, outMACD, outMACDSignal, outMACDHist, outBegIdx,
                      outNBElement))
        return BadParam;
    if (!impl::resolvePeriod(signalPeriod, kDefaultSignal, 1)) return BadParam;
    return computeMacd(startIdx, endIdx, inReal, {kDefaultFast, kFixedFastK},
                       {kDefaultSlow, kFixedSlowK}, signalPeriod, outBegIdx, outNBElement,
                       outMACD, outMACDSignal, outMACDHist);
}

}  // namespace ta
