// MESA adaptive moving average, shared with MA (which only wants the first
// output).
#pragma once

#include "ta/common.h"

namespace ta::detail {

// outFAMA may be nullptr.
RetCode computeMama(int startIdx, int endIdx, const double* inReal, double fastLimit,
                    double slowLimit, int* outBegIdx, int* outNBElement, double* outMAMA,
                    double* outFAMA);

}  // namespace ta::detail
