// Element-wise math transforms. Reading bar i before writing its output keeps
// them correct when the output array is also the input array.
#include <cmath>

#include "internal/checks.h"
#include "ta/math.h"

namespace ta {
namespace {

// The function is a template argument, so each transform compiles to its own loop calling one
// fixed function. The range is checked before the pointers, so a bad range reports its own code
// even when pointers are null.
template <double (*Transform)(double)>
RetCode transform(int startIdx, int endIdx, const double* inReal, int* outBegIdx,
                  int* outNBElement, double* outReal) {
    if (const RetCode range = detail::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!detail::allSet(inReal, outReal, outBegIdx, outNBElement)) return BadParam;
    // Inputs outside a function's domain go straight to <cmath>. On IEEE platforms, for example,
    // sqrt of -1 puts NaN in that bar's slot rather than returning an error code.
    for (int i = startIdx; i <= endIdx; ++i) outReal[i - startIdx] = Transform(inReal[i]);
    *outBegIdx = startIdx;
    *outNBElement = endIdx - startIdx + 1;
    return Success;
}

// The <cmath> functions are overloaded and taking their address is not portable, so each gets a
// plain double(double) wrapper that can serve as the template argument.
double acosOf(double x) { return std::acos(x); }
double asinOf(double x) { return std::asin(x); }
double atanOf(double x) { return std::atan(x); }
double ceilOf(double x) { return std::ceil(x); }
double cosOf(double x) { return std::cos(x); }
double coshOf(double x) { return std::cosh(x); }
double expOf(double x) { return std::exp(x); }
double floorOf(double x) { return std::floor(x); }
double lnOf(double x) { return std::log(x); }
double log10Of(double x) { return std::log10(x); }
double sinOf(double x) { return std::sin(x); }
double sinhOf(double x) { return std::sinh(x); }
double sqrtOf(double x) { return std::sqrt(x); }
double tanOf(double x) { return std::tan(x); }
double tanhOf(double x) { return std::tanh(x); }

}  // namespace

// Each expansion gives a look-back of 0 and a public entry that forwards to transform with the
// wrapper.
#define TA_DEFINE_MATH_TRANSFORM(NAME, FUNCTION)                                       \
    int NAME##_Lookback() { return 0; }                                                \
    RetCode NAME(int startIdx, int endIdx, const double* inReal, int* outBegIdx,       \
                 int* outNBElement, double* outReal) {                                 \
        return transform<FUNCTION>(startIdx, endIdx, inReal, outBegIdx, outNBElement,  \
                                   outReal);                                           \
    }

// With no look-back, a successful call reports outBegIdx equal to startIdx and outNBElement equal
// to endIdx - startIdx + 1.
TA_DEFINE_MATH_TRANSFORM(ACOS, acosOf)
TA_DEFINE_MATH_TRANSFORM(ASIN, asinOf)
TA_DEFINE_MATH_TRANSFORM(ATAN, atanOf)
TA_DEFINE_MATH_TRANSFORM(CEIL, ceilOf)
TA_DEFINE_MATH_TRANSFORM(COS, cosOf)
TA_DEFINE_MATH_TRANSFORM(COSH, coshOf)
TA_DEFINE_MATH_TRANSFORM(EXP, expOf)
TA_DEFINE_MATH_TRANSFORM(FLOOR, floorOf)
TA_DEFINE_MATH_TRANSFORM(LN, lnOf)
TA_DEFINE_MATH_TRANSFORM(LOG10, log10Of)
TA_DEFINE_MATH_TRANSFORM(SIN, sinOf)
TA_DEFINE_MATH_TRANSFORM(SINH, sinhOf)
TA_DEFINE_MATH_TRANSFORM(SQRT, sqrtOf)
TA_DEFINE_MATH_TRANSFORM(TAN, tanOf)
TA_DEFINE_MATH_TRANSFORM(TANH, tanhOf)

}  // namespace ta
