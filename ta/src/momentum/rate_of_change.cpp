// Change over a fixed distance: momentum (difference) and the rate-of-change
// family (ratio in its four scalings).
#include "momentum/arguments.h"
#include "ta/momentum.h"

namespace ta {
namespace {

constexpr int kDefaultPeriod = 10;

// Shared loop: out[k] = change(in[today], in[today - period]). Reading both
// values before writing keeps an output that is also the input correct.
template <typename Change>
RetCode computeChange(int startIdx, int endIdx, const double* inReal, int timePeriod,
                      int* outBegIdx, int* outNBElement, double* outReal,
                      Change change) {
    if (const RetCode range = impl::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!impl::allSet(inReal, outReal, outBegIdx, outNBElement)) return BadParam;
    if (!impl::resolvePeriod(timePeriod, kDefaultPeriod, 1)) return BadParam;
    // Outputs can start no earlier than bar timePeriod, the first bar with a value timePeriod bars
    // back; with period 10, a startIdx of 3 becomes 10.
    if (startIdx < timePeriod) startIdx = timePeriod;
    // After clamping, a start beyond endIdx means the range holds no bar with enough history, so
    // the call reports no output.
    if (startIdx > endIdx) return impl::noOutput(outBegIdx, outNBElement);
    int outIdx = 0;
    // outIdx counts from 0, so outReal[k] belongs to bar startIdx + k and outNBElement ends as
    // endIdx - startIdx + 1.
    for (int today = startIdx; today <= endIdx; ++today) {
        const double previous = inReal[today - timePeriod];
        outReal[outIdx++] = change(inReal[today], previous);
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

// Once resolvePeriod accepts the period, the look-back is the period itself, because each output
// needs the value timePeriod bars earlier; a rejected period gives -1.
int changeLookback(int timePeriod) {
    return impl::resolvePeriod(timePeriod, kDefaultPeriod, 1) ? timePeriod : -1;
}

}  // namespace

// All five indicators read the same two bars per output, so they share one look-back.
int MOM_Lookback(int timePeriod) { return changeLookback(timePeriod); }
int ROC_Lookback(int timePeriod) { return changeLookback(timePeriod); }
int ROCP_Lookback(int timePeriod) { return changeLookback(timePeriod); }
int ROCR_Lookback(int timePeriod) { return changeLookback(timePeriod); }
int ROCR100_Lookback(int timePeriod) { return changeLookback(timePeriod); }

RetCode MOM(int startIdx, int endIdx, const double* inReal, int timePeriod,
            int* outBegIdx, int* outNBElement, double* outReal) {
    // Plain difference with no division, so a zero earlier value needs no special case; now 12,
    // then 10 gives 2.
    return computeChange(startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement,
                         outReal, [](double now, double then) { return now - then; });
}

// The ratios give 0 where the earlier value is exactly zero.
RetCode ROC(int startIdx, int endIdx, const double* inReal, int timePeriod,
            int* outBegIdx, int* outNBElement, double* outReal) {
    return computeChange(startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement,
                         outReal, [](double now, double then) {
                             // Percent change: now 11, then 10 gives (1.1 - 1) * 100 = 10.
                             return then != 0.0 ? ((now / then) - 1.0) * 100.0 : 0.0;
                         });
}

RetCode ROCP(int startIdx, int endIdx, const double* inReal, int timePeriod,
             int* outBegIdx, int* outNBElement, double* outReal) {
    return computeChange(startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement,
                         outReal, [](double now, double then) {
                             // Fractional change: now 11, then 10 gives 1 / 10 = 0.1.
                             return then != 0.0 ? (now - then) / then : 0.0;
                         });
}

RetCode ROCR(int startIdx, int endIdx, const double* inReal, int timePeriod,
             int* outBegIdx, int* outNBElement, double* outReal) {
    // Plain ratio: now 11, then 10 gives 1.1.
    return computeChange(
        startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement, outReal,
        [](double now, double then) { return then != 0.0 ? now / then : 0.0; });
}

RetCode ROCR100(int startIdx, int endIdx, const double* inReal, int timePeriod,
                int* outBegIdx, int* outNBElement, double* outReal) {
    return computeChange(startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement,
                         outReal, [](double now, double then) {
                             // Ratio scaled by 100: now 11, then 10 gives 110.
                             return then != 0.0 ? (now / then) * 100.0 : 0.0;
                         });
}

}  // namespace ta
