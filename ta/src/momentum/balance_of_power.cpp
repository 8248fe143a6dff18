// Balance of power: the open-to-close move relative to the bar's range.
#include "momentum/arguments.h"
#include "ta/momentum.h"

namespace ta {

int BOP_Lookback() { return 0; }

RetCode BOP(int startIdx, int endIdx, const double* inOpen, const double* inHigh,
            const double* inLow, const double* inClose, int* outBegIdx,
            int* outNBElement, double* outReal) {
    if (const RetCode range = impl::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!impl::allSet(inOpen, inHigh, inLow, inClose, outReal, outBegIdx, outNBElement))
        return BadParam;
    int outIdx = 0;
    for (int today = startIdx; today <= endIdx; ++today) {
        const double range = inHigh[today] - inLow[today];
        // A flat (or inverted) bar has no balance to speak of.
        outReal[outIdx++] =
            range < 1e-8 ? 0.0 : (inClose[today] - inOpen[today]) / range;
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace ta
