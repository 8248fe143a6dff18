// Population variance over a trailing window, shared by VAR, STDDEV and
// BBANDS.
#pragma once

#include "ta/common.h"

namespace ta::detail {

// Variance is negative or near zero only through rounding: treat it as zero.
inline bool zeroOrNegative(double value) { return value < 1e-8; }

// Checks nothing: the caller has validated the range and a period >= 1.
RetCode rollingVariance(int startIdx, int endIdx, const double* inReal, int timePeriod,
                        int* outBegIdx, int* outNBElement, double* outReal);

}  // namespace ta::detail
