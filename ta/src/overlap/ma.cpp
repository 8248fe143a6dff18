// Moving average of a selectable type.
#include "internal/checks.h"
#include "overlap/mama.h"
#include "ta/overlap.h"

namespace ta {

// Returns -1 for an invalid period or type. The period may be 1 here, while the per-type lookbacks
// require at least 2.
int MA_Lookback(int timePeriod, int maType) {
    if (!detail::resolveInt(timePeriod, 30, 1) || !detail::resolveMaType(maType)) return -1;
    // A one-bar average copies the input, so it needs no earlier bars whatever the type.
    if (timePeriod == 1) return 0;
    switch (static_cast<MAType>(maType)) {
        case MAType::SMA: return SMA_Lookback(timePeriod);
        case MAType::EMA: return EMA_Lookback(timePeriod);
        case MAType::WMA: return WMA_Lookback(timePeriod);
        case MAType::DEMA: return DEMA_Lookback(timePeriod);
        case MAType::TEMA: return TEMA_Lookback(timePeriod);
        case MAType::TRIMA: return TRIMA_Lookback(timePeriod);
        case MAType::KAMA: return KAMA_Lookback(timePeriod);
        // Uses the same fixed limits, 0.5 and 0.05, that MA passes to computeMama, so the reported
        // lookback matches the computation.
        case MAType::MAMA: return MAMA_Lookback(0.5, 0.05);
        // Uses the same volume factor, 0.7, that MA passes to T3.
        case MAType::T3: return T3_Lookback(timePeriod, 0.7);
    }
    // Reached only if maType matches none of the listed cases.
    return -1;
}

RetCode MA(int startIdx, int endIdx, const double* inReal, int timePeriod, int maType,
           int* outBegIdx, int* outNBElement, double* outReal) {
    // A bad range is reported before any null pointer or bad parameter.
    if (const RetCode range = detail::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!detail::allSet(inReal, outReal, outBegIdx, outNBElement) ||
        !detail::resolveInt(timePeriod, 30, 1) || !detail::resolveMaType(maType))
        return BadParam;

    // For example, startIdx 3 and endIdx 5 copy inReal[3..5] to outReal[0..2] with outNBElement 3,
    // and the range is not moved to make room for any lookback.
    if (timePeriod == 1) {
        // A one-bar average is the series itself.
        for (int i = startIdx; i <= endIdx; ++i) outReal[i - startIdx] = inReal[i];
        *outBegIdx = startIdx;
        *outNBElement = endIdx - startIdx + 1;
        return Success;
    }
    switch (static_cast<MAType>(maType)) {
        case MAType::SMA:
            return SMA(startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement, outReal);
        case MAType::EMA:
            return EMA(startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement, outReal);
        case MAType::WMA:
            return WMA(startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement, outReal);
        case MAType::DEMA:
            return DEMA(startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement, outReal);
        case MAType::TEMA:
            return TEMA(startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement, outReal);
        case MAType::TRIMA:
            return TRIMA(startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement, outReal);
        case MAType::KAMA:
            return KAMA(startIdx, endIdx, inReal, timePeriod, outBegIdx, outNBElement, outReal);
        // outFAMA is nullptr, so only the MAMA line is written.
        case MAType::MAMA:
            // The period does not apply; MAMA runs with its default limits.
            return detail::computeMama(startIdx, endIdx, inReal, 0.5, 0.05, outBegIdx,
                                       outNBElement, outReal, nullptr);
        case MAType::T3:
            return T3(startIdx, endIdx, inReal, timePeriod, 0.7, outBegIdx, outNBElement,
                      outReal);
    }
    // Reached only if maType matches none of the listed cases.
    return BadParam;
}

}  // namespace ta
