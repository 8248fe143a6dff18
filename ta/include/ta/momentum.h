// Momentum indicators and the parabolic stop-and-reverse. Every function
// follows the library's calling convention (see common.h): startIdx..endIdx is
// the range of bars to compute, outBegIdx receives the first bar that has a
// value, outNBElement how many values were written. Moving-average types are
// MAType codes passed as int. Outputs may be the very arrays given as inputs.
#pragma once

#include "ta/common.h"

namespace ta {

// --- single series, one period -------------------------------------------

int RSI_Lookback(int timePeriod);
// At most one value is written per bar of startIdx..endIdx, so an outReal of endIdx - startIdx + 1
// elements is enough.
RetCode RSI(int startIdx, int endIdx, const double* inReal, int timePeriod,
            int* outBegIdx, int* outNBElement, double* outReal);

int CMO_Lookback(int timePeriod);
// Same signature as RSI, so the two can be swapped behind one function pointer type.
RetCode CMO(int startIdx, int endIdx, const double* inReal, int timePeriod,
            int* outBegIdx, int* outNBElement, double* outReal);

int MOM_Lookback(int timePeriod);
// MOM and the four ROC variants below share this exact signature and the one-parameter look-back.
RetCode MOM(int startIdx, int endIdx, const double* inReal, int timePeriod,
            int* outBegIdx, int* outNBElement, double* outReal);

int ROC_Lookback(int timePeriod);
RetCode ROC(int startIdx, int endIdx, const double* inReal, int timePeriod,
            int* outBegIdx, int* outNBElement, double* outReal);

int ROCP_Lookback(int timePeriod);
RetCode ROCP(int startIdx, int endIdx, const double* inReal, int timePeriod,
             int* outBegIdx, int* outNBElement, double* outReal);

int ROCR_Lookback(int timePeriod);
RetCode ROCR(int startIdx, int endIdx, const double* inReal, int timePeriod,
             int* outBegIdx, int* outNBElement, double* outReal);

int ROCR100_Lookback(int timePeriod);
RetCode ROCR100(int startIdx, int endIdx, const double* inReal, int timePeriod,
                int* outBegIdx, int* outNBElement, double* outReal);

int TRIX_Lookback(int timePeriod);
// TRIX is single-series like the rest of this group, and its look-back must be asked with the same
// timePeriod.
RetCode TRIX(int startIdx, int endIdx, const double* inReal, int timePeriod,
             int* outBegIdx, int* outNBElement, double* outReal);

// --- moving-average oscillators --------------------------------------------

int APO_Lookback(int fastPeriod, int slowPeriod, int maType);
// maType is read as an MAType code; the look-back takes all three values, so pass APO_Lookback the
// same fast period, slow period and type as APO.
RetCode APO(int startIdx, int endIdx, const double* inReal, int fastPeriod,
            int slowPeriod, int maType, int* outBegIdx, int* outNBElement,
            double* outReal);

int PPO_Lookback(int fastPeriod, int slowPeriod, int maType);
// PPO has APO's exact parameter list, so a caller can switch between them without changing
// arguments.
RetCode PPO(int startIdx, int endIdx, const double* inReal, int fastPeriod,
            int slowPeriod, int maType, int* outBegIdx, int* outNBElement,
            double* outReal);

int MACD_Lookback(int fastPeriod, int slowPeriod, int signalPeriod);
// The three outputs are parallel arrays sharing one outBegIdx and one count; unlike APO, no
// average type is chosen.
RetCode MACD(int startIdx, int endIdx, const double* inReal, int fastPeriod,
             int slowPeriod, int signalPeriod, int* outBegIdx, int* outNBElement,
             double* outMACD, double* outMACDSignal, double* outMACDHist);

// MACD with the classic fixed 12/26 smoothing factors (0.15 and 0.075).
int MACDFIX_Lookback(int signalPeriod);
// The output layout matches MACD, so the same three buffers can be passed to either function.
RetCode MACDFIX(int startIdx, int endIdx, const double* inReal, int signalPeriod,
                int* outBegIdx, int* outNBElement, double* outMACD,
                double* outMACDSignal, double* outMACDHist);

// --- stochastics -----------------------------------------------------------

int STOCHF_Lookback(int fastKPeriod, int fastDPeriod, int fastDMAType);
// inHigh, inLow and inClose are read at the same bar indices; outFastK and outFastD receive the
// same count.
RetCode STOCHF(int startIdx, int endIdx, const double* inHigh, const double* inLow,
               const double* inClose, int fastKPeriod, int fastDPeriod,
               int fastDMAType, int* outBegIdx, int* outNBElement, double* outFastK,
               double* outFastD);

// Unlike STOCHF this reads a single series and adds timePeriod ahead of the fast pair; all four
// values go to the look-back too.
int STOCHRSI_Lookback(int timePeriod, int fastKPeriod, int fastDPeriod,
                      int fastDMAType);
// The outputs mirror STOCHF's fastK and fastD pair.
RetCode STOCHRSI(int startIdx, int endIdx, const double* inReal, int timePeriod,
                 int fastKPeriod, int fastDPeriod, int fastDMAType, int* outBegIdx,
                 int* outNBElement, double* outFastK, double* outFastD);

// --- directional movement --------------------------------------------------

int PLUS_DM_Lookback(int timePeriod);
// The directional-movement pair needs only high and low; no close is read.
RetCode PLUS_DM(int startIdx, int endIdx, const double* inHigh, const double* inLow,
                int timePeriod, int* outBegIdx, int* outNBElement, double* outReal);

int MINUS_DM_Lookback(int timePeriod);
RetCode MINUS_DM(int startIdx, int endIdx, const double* inHigh, const double* inLow,
                 int timePeriod, int* outBegIdx, int* outNBElement, double* outReal);

int PLUS_DI_Lookback(int timePeriod);
// The DI functions add inClose, read at the same indices as high and low.
RetCode PLUS_DI(int startIdx, int endIdx, const double* inHigh, const double* inLow,
                const double* inClose, int timePeriod, int* outBegIdx,
                int* outNBElement, double* outReal);

int MINUS_DI_Lookback(int timePeriod);
RetCode MINUS_DI(int startIdx, int endIdx, const double* inHigh, const double* inLow,
                 const double* inClose, int timePeriod, int* outBegIdx,
                 int* outNBElement, double* outReal);

int DX_Lookback(int timePeriod);
// DX, ADX and ADXR take identical inputs, but each has its own look-back, so ask each for its own
// first bar rather than reusing one.
RetCode DX(int startIdx, int endIdx, const double* inHigh, const double* inLow,
           const double* inClose, int timePeriod, int* outBegIdx, int* outNBElement,
           double* outReal);

int ADX_Lookback(int timePeriod);
RetCode ADX(int startIdx, int endIdx, const double* inHigh, const double* inLow,
            const double* inClose, int timePeriod, int* outBegIdx, int* outNBElement,
            double* outReal);

int ADXR_Lookback(int timePeriod);
RetCode ADXR(int startIdx, int endIdx, const double* inHigh, const double* inLow,
             const double* inClose, int timePeriod, int* outBegIdx, int* outNBElement,
             double* outReal);

// --- price-range oscillators -----------------------------------------------

int AROON_Lookback(int timePeriod);
// The outputs come down first, then up; swapping the two pointers swaps the lines silently.
RetCode AROON(int startIdx, int endIdx, const double* inHigh, const double* inLow,
              int timePeriod, int* outBegIdx, int* outNBElement, double* outAroonDown,
              double* outAroonUp);

int AROONOSC_Lookback(int timePeriod);
// AROONOSC takes AROON's inputs but writes a single series.
RetCode AROONOSC(int startIdx, int endIdx, const double* inHigh, const double* inLow,
                 int timePeriod, int* outBegIdx, int* outNBElement, double* outReal);

int CCI_Lookback(int timePeriod);
// CCI and WILLR read high, low and close with one window length.
RetCode CCI(int startIdx, int endIdx, const double* inHigh, const double* inLow,
            const double* inClose, int timePeriod, int* outBegIdx, int* outNBElement,
            double* outReal);

int WILLR_Lookback(int timePeriod);
RetCode WILLR(int startIdx, int endIdx, const double* inHigh, const double* inLow,
              const double* inClose, int timePeriod, int* outBegIdx,
              int* outNBElement, double* outReal);

// The three periods may come in any order: the shortest gets weight 4, the
// middle one 2, the longest 1.
int ULTOSC_Lookback(int timePeriod1, int timePeriod2, int timePeriod3);
// Because only length sets the weight, the periods (7, 14, 28) and (28, 7, 14) give identical
// output.
RetCode ULTOSC(int startIdx, int endIdx, const double* inHigh, const double* inLow,
               const double* inClose, int timePeriod1, int timePeriod2,
               int timePeriod3, int* outBegIdx, int* outNBElement, double* outReal);

int BOP_Lookback();
// BOP has no parameter, so its look-back takes none, yet it reads all four price arrays.
RetCode BOP(int startIdx, int endIdx, const double* inOpen, const double* inHigh,
            const double* inLow, const double* inClose, int* outBegIdx,
            int* outNBElement, double* outReal);

int MFI_Lookback(int timePeriod);
// inVolume is a fourth parallel array, read at the same indices as the prices.
RetCode MFI(int startIdx, int endIdx, const double* inHigh, const double* inLow,
            const double* inClose, const double* inVolume, int timePeriod,
            int* outBegIdx, int* outNBElement, double* outReal);

// --- parabolic stop-and-reverse --------------------------------------------

int SAR_Lookback(double acceleration, double maximum);
// SAR reads only high and low; pass SAR_Lookback the same acceleration and maximum as here.
RetCode SAR(int startIdx, int endIdx, const double* inHigh, const double* inLow,
            double acceleration, double maximum, int* outBegIdx, int* outNBElement,
            double* outReal);

}  // namespace ta
