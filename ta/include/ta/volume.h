// Volume indicators. Calling convention as in common.h; outputs may be the
// very arrays given as inputs.
#pragma once

#include "ta/common.h"

namespace ta {

// Chaikin accumulation/distribution line, accumulated from startIdx.
int AD_Lookback();
RetCode AD(int startIdx, int endIdx, const double* inHigh, const double* inLow,
           const double* inClose, const double* inVolume, int* outBegIdx,
           int* outNBElement, double* outReal);

// Chaikin oscillator: fast minus slow exponential average of the AD line.
int ADOSC_Lookback(int fastPeriod, int slowPeriod);
RetCode ADOSC(int startIdx, int endIdx, const double* inHigh, const double* inLow,
              const double* inClose, const double* inVolume, int fastPeriod,
              int slowPeriod, int* outBegIdx, int* outNBElement, double* outReal);

// On-balance volume: the direction comes from inReal (any series), the
// amounts from inVolume.
int OBV_Lookback();
RetCode OBV(int startIdx, int endIdx, const double* inReal, const double* inVolume,
            int* outBegIdx, int* outNBElement, double* outReal);

}  // namespace ta
