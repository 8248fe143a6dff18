// Statistic functions over a trailing window: regression lines, dispersion and
// the relation between two series.
#pragma once

#include "ta/common.h"

namespace ta {

// BETA and CORREL read inReal0 and inReal1 at the same bars, so both arrays must cover the bars
// from startIdx minus the look-back up to endIdx.
int BETA_Lookback(int timePeriod);
RetCode BETA(int startIdx, int endIdx, const double* inReal0, const double* inReal1,
             int timePeriod, int* outBegIdx, int* outNBElement, double* outReal);

int CORREL_Lookback(int timePeriod);
RetCode CORREL(int startIdx, int endIdx, const double* inReal0, const double* inReal1,
               int timePeriod, int* outBegIdx, int* outNBElement, double* outReal);

// Declares the same look-back and compute pair for each single-series regression function listed
// below; the macro is undefined right after its last use so it does not reach files that include
// this header.
#define TA_DECLARE_REGRESSION(NAME)                                                 \
    int NAME##_Lookback(int timePeriod);                                            \
    RetCode NAME(int startIdx, int endIdx, const double* inReal, int timePeriod,    \
                 int* outBegIdx, int* outNBElement, double* outReal);

TA_DECLARE_REGRESSION(LINEARREG)
TA_DECLARE_REGRESSION(LINEARREG_ANGLE)
TA_DECLARE_REGRESSION(LINEARREG_INTERCEPT)
TA_DECLARE_REGRESSION(LINEARREG_SLOPE)
TA_DECLARE_REGRESSION(TSF)
#undef TA_DECLARE_REGRESSION

int STDDEV_Lookback(int timePeriod, double nbDev);
RetCode STDDEV(int startIdx, int endIdx, const double* inReal, int timePeriod,
               double nbDev, int* outBegIdx, int* outNBElement, double* outReal);

// Like BBANDS_Lookback and T3_Lookback, the look-back of STDDEV and VAR takes every numeric
// parameter of its function, nbDev included, so a caller can pass the same arguments to both.
int VAR_Lookback(int timePeriod, double nbDev);
RetCode VAR(int startIdx, int endIdx, const double* inReal, int timePeriod,
            double nbDev, int* outBegIdx, int* outNBElement, double* outReal);

}  // namespace ta
