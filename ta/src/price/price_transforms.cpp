// Representative prices of a bar.
#include "internal/checks.h"
#include "ta/price.h"

namespace ta {
namespace {

// Runs `bar(i)` for every bar of the range; the look-back is 0.
template <typename Bar>
RetCode eachBar(int startIdx, int endIdx, int* outBegIdx, int* outNBElement, double* outReal,
                Bar bar) {
    for (int i = startIdx; i <= endIdx; ++i) outReal[i - startIdx] = bar(i);
    *outBegIdx = startIdx;
    *outNBElement = endIdx - startIdx + 1;
    return Success;
}

}  // namespace

int AVGPRICE_Lookback() { return 0; }

RetCode AVGPRICE(int startIdx, int endIdx, const double* inOpen, const double* inHigh,
                 const double* inLow, const double* inClose, int* outBegIdx,
                 int* outNBElement, double* outReal) {
    if (const RetCode range = detail::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!detail::allSet(inOpen, inHigh, inLow, inClose, outReal, outBegIdx, outNBElement))
        return BadParam;
    return eachBar(startIdx, endIdx, outBegIdx, outNBElement, outReal, [&](int i) {
        return (inHigh[i] + inLow[i] + inClose[i] + inOpen[i]) / 4;
    });
}

int MEDPRICE_Lookback() { return 0; }

RetCode MEDPRICE(int startIdx, int endIdx, const double* inHigh, const double* inLow,
                 int* outBegIdx, int* outNBElement, double* outReal) {
    if (const RetCode range = detail::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!detail::allSet(inHigh, inLow, outReal, outBegIdx, outNBElement)) return BadParam;
    return eachBar(startIdx, endIdx, outBegIdx, outNBElement, outReal,
                   [&](int i) { return (inHigh[i] + inLow[i]) / 2.0; });
}

int TYPPRICE_Lookback() { return 0; }

RetCode TYPPRICE(int startIdx, int endIdx, const double* inHigh, const double* inLow,
                 const double* inClose, int* outBegIdx, int* outNBElement, double* outReal) {
    if (const RetCode range = detail::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!detail::allSet(inHigh, inLow, inClose, outReal, outBegIdx, outNBElement))
        return BadParam;
    return eachBar(startIdx, endIdx, outBegIdx, outNBElement, outReal,
                   [&](int i) { return (inHigh[i] + inLow[i] + inClose[i]) / 3.0; });
}

int WCLPRICE_Lookback() { return 0; }

RetCode WCLPRICE(int startIdx, int endIdx, const double* inHigh, const double* inLow,
                 const double* inClose, int* outBegIdx, int* outNBElement, double* outReal) {
    if (const RetCode range = detail::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!detail::allSet(inHigh, inLow, inClose, outReal, outBegIdx, outNBElement))
        return BadParam;
    return eachBar(startIdx, endIdx, outBegIdx, outNBElement, outReal,
                   [&](int i) { return (inHigh[i] + inLow[i] + (inClose[i] * 2.0)) / 4.0; });
}

}  // namespace ta
