// Math transforms (one value per bar, element-wise) and the arithmetic
// operators over two series. Look-back is always 0.
#pragma once

#include "ta/common.h"

namespace ta {

// Each use declares a pair sharing the name: NAME_Lookback without parameters, since a bar needs
// no history, and NAME reading inReal and writing outReal under the common calling convention.
#define TA_DECLARE_MATH_TRANSFORM(NAME)                                             \
    int NAME##_Lookback();                                                          \
    RetCode NAME(int startIdx, int endIdx, const double* inReal, int* outBegIdx,    \
                 int* outNBElement, double* outReal);

// The macros are undefined after their lists so the short names do not leak into includers; the
// two-series operators below read inReal0 and inReal1 at the same bar index.
TA_DECLARE_MATH_TRANSFORM(ACOS)
TA_DECLARE_MATH_TRANSFORM(ASIN)
TA_DECLARE_MATH_TRANSFORM(ATAN)
TA_DECLARE_MATH_TRANSFORM(CEIL)
TA_DECLARE_MATH_TRANSFORM(COS)
TA_DECLARE_MATH_TRANSFORM(COSH)
TA_DECLARE_MATH_TRANSFORM(EXP)
TA_DECLARE_MATH_TRANSFORM(FLOOR)
TA_DECLARE_MATH_TRANSFORM(LN)
TA_DECLARE_MATH_TRANSFORM(LOG10)
TA_DECLARE_MATH_TRANSFORM(SIN)
TA_DECLARE_MATH_TRANSFORM(SINH)
TA_DECLARE_MATH_TRANSFORM(SQRT)
TA_DECLARE_MATH_TRANSFORM(TAN)
TA_DECLARE_MATH_TRANSFORM(TANH)
#undef TA_DECLARE_MATH_TRANSFORM

#define TA_DECLARE_MATH_OPERATOR(NAME)                                              \
    int NAME##_Lookback();                                                          \
    RetCode NAME(int startIdx, int endIdx, const double* inReal0,                   \
                 const double* inReal1, int* outBegIdx, int* outNBElement,          \
                 double* outReal);

TA_DECLARE_MATH_OPERATOR(ADD)
TA_DECLARE_MATH_OPERATOR(SUB)
TA_DECLARE_MATH_OPERATOR(MULT)
TA_DECLARE_MATH_OPERATOR(DIV)
#undef TA_DECLARE_MATH_OPERATOR

}  // namespace ta
