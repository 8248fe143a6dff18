// Argument checks shared by the indicator functions: the index range, the
// "use the default" markers callers may pass, and parameter ranges.
#pragma once

#include <climits>

#include "ta/common.h"

namespace ta::detail {

constexpr int kMaxPeriod = 100000;
// Callers pass these to ask for a parameter's default value.
constexpr int kIntegerDefault = INT_MIN;
constexpr double kRealDefault = -4e37;
constexpr double kRealLimit = 3e37;

inline RetCode checkRange(int startIdx, int endIdx) {
    if (startIdx < 0) return OutOfRangeStartIndex;
    if (endIdx < 0 || endIdx < startIdx) return OutOfRangeEndIndex;
    return Success;
}

// Replaces the default marker with `fallback`; false when out of [low, high].
inline bool resolveInt(int& value, int fallback, int low, int high = kMaxPeriod) {
    if (value == kIntegerDefault) value = fallback;
    return value >= low && value <= high;
}

inline bool resolveReal(double& value, double fallback, double low = -kRealLimit,
                        double high = kRealLimit) {
    if (value == kRealDefault) value = fallback;
    return !(value < low || value > high);
}

inline bool resolveMaType(int& maType) { return resolveInt(maType, 0, 0, 8); }

// Sets the "no output" result that a range shorter than the look-back gives.
inline RetCode noOutput(int* outBegIdx, int* outNBElement) {
    *outBegIdx = 0;
    *outNBElement = 0;
    return Success;
}

template <typename... Pointers>
bool allSet(const Pointers*... pointers) {
    return ((pointers != nullptr) && ...);
}

// How an indicator over one series with one period (default 30, at least 2) begins.
// `proceed` false: the caller returns `result` as it is (a refused argument, or
// Success with the empty output already set).
struct PeriodStart {
    bool proceed;
    RetCode result;
    int lookback;
};

// Checks the range, the pointers and the period (resolving its default marker), then
// moves startIdx to the first bar that has `lookbackOf(timePeriod)` bars before it.
// Inline, so each indicator's opening compiles as if written out in place.
template <typename LookbackOf>
inline PeriodStart startPeriodIndicator(int& startIdx, int endIdx, const double* inReal,
                                        int& timePeriod, int* outBegIdx, int* outNBElement,
                                        const double* outReal, LookbackOf lookbackOf) {
    if (const RetCode range = checkRange(startIdx, endIdx); range != Success)
        return {false, range, 0};
    if (!allSet(inReal, outReal, outBegIdx, outNBElement) || !resolveInt(timePeriod, 30, 2))
        return {false, BadParam, 0};
    const int lookback = lookbackOf(timePeriod);
    if (startIdx < lookback) startIdx = lookback;
    if (startIdx > endIdx) return {false, noOutput(outBegIdx, outNBElement), lookback};
    return {true, Success, lookback};
}

}  // namespace ta::detail
