// The bar loop shared by the HT_* functions.
#pragma once

#include "cycle/dominant_cycle.h"
#include "momentum/arguments.h"
#include "ta/common.h"

namespace ta::impl {

// The period-only functions warm the price smoother up for 9 bars and need 32
// bars before their first output; the phase-based ones 34 and 63.
struct CycleWarmUp {
    int lookback;
    int smootherBars;
};
constexpr CycleWarmUp kPeriodWarmUp{32, 9};
constexpr CycleWarmUp kPhaseWarmUp{63, 34};

// Runs the dominant-cycle measurement from the start of the look-back to
// endIdx and calls onBar(cycle, today, outIdx) after every bar, with outIdx -1
// for bars before startIdx. Arguments must already be checked.
template <typename OnBar>
RetCode runCycle(int startIdx, int endIdx, const double* inReal, CycleWarmUp warmUp,
                 int* outBegIdx, int* outNBElement, OnBar onBar) {
    if (startIdx < warmUp.lookback) startIdx = warmUp.lookback;
    if (startIdx > endIdx) return noOutput(outBegIdx, outNBElement);
    DominantCycle cycle(inReal, startIdx - warmUp.lookback, warmUp.smootherBars);
    int outIdx = 0;
    while (cycle.today() <= endIdx) {
        const int today = cycle.today();
        cycle.step();
        onBar(cycle, today, today >= startIdx ? outIdx++ : -1);
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace ta::impl
