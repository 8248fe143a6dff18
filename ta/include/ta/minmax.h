// Windowed extremes and sums. The index forms give absolute bar indices.
#pragma once

#include "ta/common.h"

namespace ta {

// Output k belongs to bar outBegIdx + k, so a caller maps results back to inReal by adding
// outBegIdx.
int MAX_Lookback(int timePeriod);
RetCode MAX(int startIdx, int endIdx, const double* inReal, int timePeriod,
            int* outBegIdx, int* outNBElement, double* outReal);

int MIN_Lookback(int timePeriod);
RetCode MIN(int startIdx, int endIdx, const double* inReal, int timePeriod,
            int* outBegIdx, int* outNBElement, double* outReal);

int MINMAX_Lookback(int timePeriod);
// outMin and outMax are filled in step, sharing one outBegIdx and one count.
RetCode MINMAX(int startIdx, int endIdx, const double* inReal, int timePeriod,
               int* outBegIdx, int* outNBElement, double* outMin, double* outMax);

int MAXINDEX_Lookback(int timePeriod);
// The results index inReal itself, so inReal[outInteger[k]] is the extreme value for output k.
RetCode MAXINDEX(int startIdx, int endIdx, const double* inReal, int timePeriod,
                 int* outBegIdx, int* outNBElement, int* outInteger);

int MININDEX_Lookback(int timePeriod);
RetCode MININDEX(int startIdx, int endIdx, const double* inReal, int timePeriod,
                 int* outBegIdx, int* outNBElement, int* outInteger);

int MINMAXINDEX_Lookback(int timePeriod);
// outMinIdx[k] and outMaxIdx[k] describe the same window, one pair per output bar.
RetCode MINMAXINDEX(int startIdx, int endIdx, const double* inReal, int timePeriod,
                    int* outBegIdx, int* outNBElement, int* outMinIdx,
                    int* outMaxIdx);

int SUM_Lookback(int timePeriod);
// SUM takes the same single window parameter as MAX and MIN, so the same look-back call pattern
// applies.
RetCode SUM(int startIdx, int endIdx, const double* inReal, int timePeriod,
            int* outBegIdx, int* outNBElement, double* outReal);

}  // namespace ta
