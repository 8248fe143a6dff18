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

}  // namespace ta::detail
