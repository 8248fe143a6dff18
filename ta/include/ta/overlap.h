// Overlap studies: moving averages of every kind and the bands built on them.
// Every function follows the library's calling convention (see common.h):
// startIdx..endIdx is the range of bars to compute, outBegIdx receives the
// first bar that has a value, outNBElement how many values were written.
#pragma once

#include "ta/common.h"

namespace ta {

int SMA_Lookback(int timePeriod);
RetCode SMA(int startIdx, int endIdx, const double* inReal, int timePeriod,
            int* outBegIdx, int* outNBElement, double* outReal);

int EMA_Lookback(int timePeriod);
RetCode EMA(int startIdx, int endIdx, const double* inReal, int timePeriod,
            int* outBegIdx, int* outNBElement, double* outReal);

int WMA_Lookback(int timePeriod);
RetCode WMA(int startIdx, int endIdx, const double* inReal, int timePeriod,
            int* outBegIdx, int* outNBElement, double* outReal);

int DEMA_Lookback(int timePeriod);
RetCode DEMA(int startIdx, int endIdx, const double* inReal, int timePeriod,
             int* outBegIdx, int* outNBElement, double* outReal);

int TEMA_Lookback(int timePeriod);
RetCode TEMA(int startIdx, int endIdx, const double* inReal, int timePeriod,
             int* outBegIdx, int* outNBElement, double* outReal);

int TRIMA_Lookback(int timePeriod);
RetCode TRIMA(int startIdx, int endIdx, const double* inReal, int timePeriod,
              int* outBegIdx, int* outNBElement, double* outReal);

int KAMA_Lookback(int timePeriod);
RetCode KAMA(int startIdx, int endIdx, const double* inReal, int timePeriod,
             int* outBegIdx, int* outNBElement, double* outReal);

int MAMA_Lookback(double fastLimit, double slowLimit);
RetCode MAMA(int startIdx, int endIdx, const double* inReal, double fastLimit,
             double slowLimit, int* outBegIdx, int* outNBElement, double* outMAMA,
             double* outFAMA);

int T3_Lookback(int timePeriod, double vFactor);
RetCode T3(int startIdx, int endIdx, const double* inReal, int timePeriod,
           double vFactor, int* outBegIdx, int* outNBElement, double* outReal);

// maType is one of the MAType codes 0..8; anything else is a bad parameter.
int MA_Lookback(int timePeriod, int maType);
RetCode MA(int startIdx, int endIdx, const double* inReal, int timePeriod, int maType,
           int* outBegIdx, int* outNBElement, double* outReal);

// Moving average whose period varies per bar (inPeriods, clamped to
// [minPeriod, maxPeriod]).
int MAVP_Lookback(int minPeriod, int maxPeriod, int maType);
RetCode MAVP(int startIdx, int endIdx, const double* inReal, const double* inPeriods,
             int minPeriod, int maxPeriod, int maType, int* outBegIdx,
             int* outNBElement, double* outReal);

int BBANDS_Lookback(int timePeriod, double nbDevUp, double nbDevDn, int maType);
RetCode BBANDS(int startIdx, int endIdx, const double* inReal, int timePeriod,
               double nbDevUp, double nbDevDn, int maType, int* outBegIdx,
               int* outNBElement, double* outRealUpperBand,
               double* outRealMiddleBand, double* outRealLowerBand);

}  // namespace ta
