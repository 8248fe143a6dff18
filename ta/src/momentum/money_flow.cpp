// Money Flow Index: the share of the period's money flow (typical price times
// volume) that came on bars whose typical price rose.
#include <vector>

#include "momentum/arguments.h"
#include "ta/momentum.h"

namespace ta {
namespace {

constexpr int kDefaultPeriod = 14;

struct Flow {
    double positive = 0.0;
    double negative = 0.0;
};

}  // namespace

int MFI_Lookback(int timePeriod) {
    return impl::resolvePeriod(timePeriod, kDefaultPeriod, 2) ? timePeriod : -1;
}

RetCode MFI(int startIdx, int endIdx, const double* inHigh, const double* inLow,
            const double* inClose, const double* inVolume, int timePeriod,
            int* outBegIdx, int* outNBElement, double* outReal) {
    if (const RetCode range = impl::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!impl::allSet(inHigh, inLow, inClose, inVolume, outReal, outBegIdx, outNBElement))
        return BadParam;
    if (!impl::resolvePeriod(timePeriod, kDefaultPeriod, 2)) return BadParam;
    if (startIdx < timePeriod) startIdx = timePeriod;
    if (startIdx > endIdx) return impl::noOutput(outBegIdx, outNBElement);

    auto typical = [&](int bar) { return (inHigh[bar] + inLow[bar] + inClose[bar]) / 3.0; };
    // The flows of the bars in the window; the oldest is replaced first.
    std::vector<Flow> window(timePeriod);
    int slot = 0;
    double positiveSum = 0.0;
    double negativeSum = 0.0;
    int today = startIdx - timePeriod;
    double previous = typical(today++);
    auto takeBar = [&]() {
        const double price = typical(today);
        const double change = price - previous;
        previous = price;
        const double flow = price * inVolume[today++];
        Flow& entry = window[slot];
        entry = Flow{};
        if (change < 0) {
            entry.negative = flow;
            negativeSum += flow;
        } else if (change > 0) {
            entry.positive = flow;
            positiveSum += flow;
        }
        if (++slot == timePeriod) slot = 0;
    };
    // Totals under one unit of money flow count as no flow at all.
    auto index = [&]() {
        const double total = positiveSum + negativeSum;
        return total < 1.0 ? 0.0 : 100.0 * (positiveSum / total);
    };

    for (int i = 0; i < timePeriod; ++i) takeBar();
    int outIdx = 0;
    outReal[outIdx++] = index();
    while (today <= endIdx) {
        positiveSum -= window[slot].positive;
        negativeSum -= window[slot].negative;
        takeBar();
        outReal[outIdx++] = index();
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace ta
