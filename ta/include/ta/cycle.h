// Hilbert-transform cycle indicators (dominant cycle period and phase, phasor
// components, sine wave, instantaneous trendline, trend-versus-cycle mode).
// Calling convention as in common.h; outputs may be the very arrays given as
// inputs.
#pragma once

#include "ta/common.h"

namespace ta {

int HT_DCPERIOD_Lookback();
RetCode HT_DCPERIOD(int startIdx, int endIdx, const double* inReal, int* outBegIdx,
                    int* outNBElement, double* outReal);

int HT_DCPHASE_Lookback();
RetCode HT_DCPHASE(int startIdx, int endIdx, const double* inReal, int* outBegIdx,
                   int* outNBElement, double* outReal);

int HT_PHASOR_Lookback();
RetCode HT_PHASOR(int startIdx, int endIdx, const double* inReal, int* outBegIdx,
                  int* outNBElement, double* outInPhase, double* outQuadrature);

int HT_SINE_Lookback();
RetCode HT_SINE(int startIdx, int endIdx, const double* inReal, int* outBegIdx,
                int* outNBElement, double* outSine, double* outLeadSine);

int HT_TRENDLINE_Lookback();
RetCode HT_TRENDLINE(int startIdx, int endIdx, const double* inReal, int* outBegIdx,
                     int* outNBElement, double* outReal);

// 1 while the series trends, 0 while it cycles.
int HT_TRENDMODE_Lookback();
RetCode HT_TRENDMODE(int startIdx, int endIdx, const double* inReal, int* outBegIdx,
                     int* outNBElement, int* outInteger);

}  // namespace ta
