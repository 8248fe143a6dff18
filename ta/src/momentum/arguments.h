// Argument handling shared by the momentum, volatility, volume and cycle
// families: the index range, the "use the default" markers, parameter ranges
// and the library's notion of a value too small to divide by.
#pragma once

#include <climits>

#include "ta/common.h"

namespace ta::impl {

constexpr int kMaxPeriod = 100000;
// Callers pass these markers to ask for a parameter's default value.
constexpr int kIntegerDefault = INT_MIN;
constexpr double kRealDefault = -4e37;
constexpr double kRealLimit = 3e37;

inline RetCode checkRange(int startIdx, int endIdx) {
    if (startIdx < 0) return OutOfRangeStartIndex;
    if (endIdx < 0 || endIdx < startIdx) return OutOfRangeEndIndex;
    return Success;
}

// Replaces the default marker with `fallback`; false when outside [low, high].
inline bool resolvePeriod(int& value, int fallback, int low, int high = kMaxPeriod) {
    if (value == kIntegerDefault) value = fallback;
    return value >= low && value <= high;
}

inline bool resolveReal(double& value, double fallback, double low, double high) {
    if (value == kRealDefault) value = fallback;
    return value >= low && value <= high;
}

inline bool resolveMaType(int& maType) { return resolvePeriod(maType, 0, 0, 8); }

template <typename... Pointers>
bool allSet(const Pointers*... pointers) {
    return ((pointers != nullptr) && ...);
}

// The empty result of a range that ends before the first computable bar.
inline RetCode noOutput(int* outBegIdx, int* outNBElement) {
    *outBegIdx = 0;
    *outNBElement = 0;
    return Success;
}

// Denominators this close to zero give a zero result instead of a quotient.
inline bool nearZero(double value) { return value > -1e-8 && value < 1e-8; }

// The exponential-average smoothing factor of a period.
inline double periodToK(int period) { return 2.0 / (period + 1); }

}  // namespace ta::impl
