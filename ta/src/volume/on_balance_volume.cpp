// On-balance volume: the volume added on bars where the series rose and
// subtracted where it fell, starting from the first bar's volume.
#include "momentum/arguments.h"
#include "ta/volume.h"

namespace ta {

int OBV_Lookback() { return 0; }

RetCode OBV(int startIdx, int endIdx, const double* inReal, const double* inVolume,
            int* outBegIdx, int* outNBElement, double* outReal) {
    if (const RetCode range = impl::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!impl::allSet(inReal, inVolume, outReal, outBegIdx, outNBElement)) return BadParam;
    double balance = inVolume[startIdx];
    double previous = inReal[startIdx];
    int outIdx = 0;
    for (int today = startIdx; today <= endIdx; ++today) {
        const double value = inReal[today];
        if (value > previous) balance += inVolume[today];
        else if (value < previous) balance -= inVolume[today];
        outReal[outIdx++] = balance;
        previous = value;
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace ta
