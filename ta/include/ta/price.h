// Price transforms: one representative price per bar. Look-back is always 0.
#pragma once

#include "ta/common.h"

namespace ta {

// AVGPRICE is the only transform here that reads all four price series, open included; its
// look-back function takes no parameter because none of these transforms has a period.
int AVGPRICE_Lookback();
RetCode AVGPRICE(int startIdx, int endIdx, const double* inOpen, const double* inHigh,
                 const double* inLow, const double* inClose, int* outBegIdx,
                 int* outNBElement, double* outReal);

// MEDPRICE reads only high and low, so it can be computed for data that has no open or close
// series.
int MEDPRICE_Lookback();
RetCode MEDPRICE(int startIdx, int endIdx, const double* inHigh, const double* inLow,
                 int* outBegIdx, int* outNBElement, double* outReal);

// TYPPRICE reads high, low and close but not the open, the same three series as WCLPRICE.
int TYPPRICE_Lookback();
RetCode TYPPRICE(int startIdx, int endIdx, const double* inHigh, const double* inLow,
                 const double* inClose, int* outBegIdx, int* outNBElement,
                 double* outReal);

int WCLPRICE_Lookback();
RetCode WCLPRICE(int startIdx, int endIdx, const double* inHigh, const double* inLow,
                 const double* inClose, int* outBegIdx, int* outNBElement,
                 double* outReal);

}  // namespace ta
