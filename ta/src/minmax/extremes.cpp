// Highest and lowest values of a trailing window, and their bar indices.
#include "internal/checks.h"
#include "minmax/window_extreme.h"
#include "ta/minmax.h"

namespace ta {
namespace {

// Validates and narrows the range; `empty` tells that no bar has an output.
RetCode prepare(int& startIdx, int endIdx, int& timePeriod, bool& empty) {
    // The range is checked before the period, and both before any pointer, so the prologue reports
    // range codes first, then BadParam for a bad period.
    if (const RetCode range = detail::checkRange(startIdx, endIdx); range != Success)
        return range;
    // The default marker becomes 30, and periods outside [2, 100000] are refused.
    if (!detail::resolveInt(timePeriod, 30, 2)) return BadParam;
    // The first full window of timePeriod bars ends at bar timePeriod - 1. With period 30, a
    // startIdx of 5 moves to 29.
    if (startIdx < timePeriod - 1) startIdx = timePeriod - 1;
    empty = startIdx > endIdx;
    return Success;
}

// Runs one or two trackers over the range and hands each bar's state to emit.
template <typename... Trackers, typename Emit>
RetCode track(int startIdx, int endIdx, const double* inReal, int timePeriod,
              int* outBegIdx, int* outNBElement, Emit emit, Trackers&... trackers) {
    // The fold stops at the first tracker whose buffer cannot be allocated, and then neither
    // outBegIdx nor outNBElement is written.
    if (!(trackers.reserve(timePeriod) && ...)) return AllocError;
    int outIdx = 0;
    // Every tracker steps to today before emit reads it. The steps run for consecutive bars from
    // the first output bar, which the trackers' block bookkeeping needs.
    for (int today = startIdx; today <= endIdx; ++today) {
        (trackers.step(inReal, today), ...);
        emit(outIdx++);
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

using Highest = detail::WindowExtreme<detail::Greater>;
using Lowest = detail::WindowExtreme<detail::Less>;
using HighestValue = detail::WindowExtreme<detail::Greater, false>;
using LowestValue = detail::WindowExtreme<detail::Less, false>;

}  // namespace

// Relies on the enclosing function's parameter names. prepare may move startIdx and resolve
// timePeriod before the pointer check, and an empty range sets the zero result only after the
// pointers have passed.
#define TA_EXTREME_PROLOGUE(...)                                                       \
    bool empty = false;                                                                \
    if (const RetCode code = prepare(startIdx, endIdx, timePeriod, empty); code != Success) \
        return code;                                                                   \
    if (!detail::allSet(inReal, outBegIdx, outNBElement, __VA_ARGS__)) return BadParam; \
    if (empty) return detail::noOutput(outBegIdx, outNBElement);

int MAX_Lookback(int timePeriod) {
    // A refused period gives -1, and the default marker gives 29.
    if (!detail::resolveInt(timePeriod, 30, 2)) return -1;
    return timePeriod - 1;
}

RetCode MAX(int startIdx, int endIdx, const double* inReal, int timePeriod, int* outBegIdx,
            int* outNBElement, double* outReal) {
    TA_EXTREME_PROLOGUE(outReal)
    HighestValue highest;
    // The value-only tracker is enough here, since only the extreme itself is written.
    return track(startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement,
                 [&](int k) { outReal[k] = highest.value(); }, highest);
}

// Every function here uses the same window of timePeriod bars, so all of them share MAX's
// look-back.
int MIN_Lookback(int timePeriod) { return MAX_Lookback(timePeriod); }

RetCode MIN(int startIdx, int endIdx, const double* inReal, int timePeriod, int* outBegIdx,
            int* outNBElement, double* outReal) {
    TA_EXTREME_PROLOGUE(outReal)
    LowestValue lowest;
    return track(startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement,
                 [&](int k) { outReal[k] = lowest.value(); }, lowest);
}

int MINMAX_Lookback(int timePeriod) { return MAX_Lookback(timePeriod); }

RetCode MINMAX(int startIdx, int endIdx, const double* inReal, int timePeriod,
               int* outBegIdx, int* outNBElement, double* outMin, double* outMax) {
    TA_EXTREME_PROLOGUE(outMin, outMax)
    LowestValue lowest;
    HighestValue highest;
    // Both trackers move in one pass over the input, and each keeps its own block buffer.
    return track(startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement,
                 [&](int k) {
                     outMin[k] = lowest.value();
                     outMax[k] = highest.value();
                 },
                 lowest, highest);
}

int MAXINDEX_Lookback(int timePeriod) { return MAX_Lookback(timePeriod); }

RetCode MAXINDEX(int startIdx, int endIdx, const double* inReal, int timePeriod,
                 int* outBegIdx, int* outNBElement, int* outInteger) {
    TA_EXTREME_PROLOGUE(outInteger)
    Highest highest;
    // The index is an absolute position in inReal, not an offset from startIdx. On ties it is the
    // latest equal bar while the held extreme stays in the window, and otherwise the earliest one
    // in the window.
    return track(startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement,
                 [&](int k) { outInteger[k] = highest.index(); }, highest);
}

int MININDEX_Lookback(int timePeriod) { return MAX_Lookback(timePeriod); }

RetCode MININDEX(int startIdx, int endIdx, const double* inReal, int timePeriod,
                 int* outBegIdx, int* outNBElement, int* outInteger) {
    TA_EXTREME_PROLOGUE(outInteger)
    Lowest lowest;
    return track(startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement,
                 [&](int k) { outInteger[k] = lowest.index(); }, lowest);
}

int MINMAXINDEX_Lookback(int timePeriod) { return MAX_Lookback(timePeriod); }

RetCode MINMAXINDEX(int startIdx, int endIdx, const double* inReal, int timePeriod,
                    int* outBegIdx, int* outNBElement, int* outMinIdx, int* outMaxIdx) {
    TA_EXTREME_PROLOGUE(outMinIdx, outMaxIdx)
    Lowest lowest;
    Highest highest;
    // Each bar gets both indices from one pass. They are equal when the window holds one repeated
    // value, since both trackers break ties the same way.
    return track(startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement,
                 [&](int k) {
                     outMinIdx[k] = lowest.index();
                     outMaxIdx[k] = highest.index();
                 },
                 lowest, highest);
}

}  // namespace ta
