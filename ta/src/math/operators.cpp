// Element-wise arithmetic of two series.
#include "internal/checks.h"
#include "ta/math.h"

namespace ta {
namespace {

// Each operator is one IEEE double operation per bar, and combine picks it at compile time through
// the template argument, so there is no per-bar dispatch.
struct Add { static double apply(double a, double b) { return a + b; } };
struct Subtract { static double apply(double a, double b) { return a - b; } };
struct Multiply { static double apply(double a, double b) { return a * b; } };
struct Divide { static double apply(double a, double b) { return a / b; } };

// Output slot k holds bar startIdx + k. Bar i is read before slot i - startIdx (never past i) is
// written, so the output may be either input. With startIdx 3 and endIdx 7, five values are
// written and outBegIdx is 3.
template <typename Operator>
RetCode combine(int startIdx, int endIdx, const double* inReal0, const double* inReal1,
                int* outBegIdx, int* outNBElement, double* outReal) {
    if (const RetCode range = detail::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!detail::allSet(inReal0, inReal1, outReal, outBegIdx, outNBElement)) return BadParam;
    for (int i = startIdx; i <= endIdx; ++i)
        outReal[i - startIdx] = Operator::apply(inReal0[i], inReal1[i]);
    *outBegIdx = startIdx;
    *outNBElement = endIdx - startIdx + 1;
    return Success;
}

}  // namespace

// Each expansion defines a look-back of 0 and a public entry that forwards to combine with the
// operator type.
#define TA_DEFINE_MATH_OPERATOR(NAME, OPERATOR)                                        \
    int NAME##_Lookback() { return 0; }                                                \
    RetCode NAME(int startIdx, int endIdx, const double* inReal0,                      \
                 const double* inReal1, int* outBegIdx, int* outNBElement,             \
                 double* outReal) {                                                    \
        return combine<OPERATOR>(startIdx, endIdx, inReal0, inReal1, outBegIdx,        \
                                 outNBElement, outReal);                               \
    }

TA_DEFINE_MATH_OPERATOR(ADD, Add)
TA_DEFINE_MATH_OPERATOR(SUB, Subtract)
TA_DEFINE_MATH_OPERATOR(MULT, Multiply)
TA_DEFINE_MATH_OPERATOR(DIV, Divide)

}  // namespace ta
