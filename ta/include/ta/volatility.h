// Volatility: true range and its Wilder-smoothed averages. Calling convention
// as in common.h; outputs may be the very arrays given as inputs.
#pragma once

#include "ta/common.h"

namespace ta {

int TRANGE_Lookback();
RetCode TRANGE(int startIdx, int endIdx, const double* inHigh, const double* inLow,
               const double* inClose, int* outBegIdx, int* outNBElement,
               double* outReal);

int ATR_Lookback(int timePeriod);
RetCode ATR(int startIdx, int endIdx, const double* inHigh, const double* inLow,
            const double* inClose, int timePeriod, int* outBegIdx, int* outNBElement,
            double* outReal);

// ATR as a percentage of the close.
int NATR_Lookback(int timePeriod);
RetCode NATR(int startIdx, int endIdx, const double* inHigh, const double* inLow,
             const double* inClose, int timePeriod, int* outBegIdx, int* outNBElement,
             double* outReal);

}  // namespace ta
