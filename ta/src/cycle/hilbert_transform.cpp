// The six Hilbert-transform cycle indicators.
#include "cycle/cycle_phase.h"
#include "cycle/cycle_run.h"
#include "ta/cycle.h"

namespace ta {
namespace {

// The range is checked first, so a bad range is reported before any null pointer; a function with
// a single output passes it as both out1 and out2.
RetCode checkArguments(int startIdx, int endIdx, const void* inReal, const void* out1,
                       const void* out2, int* outBegIdx, int* outNBElement) {
    if (const RetCode range = impl::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!inReal || !out1 || !out2 || !outBegIdx || !outNBElement) return BadParam;
    return Success;
}

}  // namespace

// HT_DCPERIOD and HT_PHASOR use the shorter warm-up, while the four functions built on CyclePhase
// or Trendline use kPhaseWarmUp's 63 bars.
int HT_DCPERIOD_Lookback() { return impl::kPeriodWarmUp.lookback; }
int HT_PHASOR_Lookback() { return impl::kPeriodWarmUp.lookback; }
int HT_DCPHASE_Lookback() { return impl::kPhaseWarmUp.lookback; }
int HT_SINE_Lookback() { return impl::kPhaseWarmUp.lookback; }
int HT_TRENDLINE_Lookback() { return impl::kPhaseWarmUp.lookback; }
int HT_TRENDMODE_Lookback() { return impl::kPhaseWarmUp.lookback; }

RetCode HT_DCPERIOD(int startIdx, int endIdx, const double* inReal, int* outBegIdx,
                    int* outNBElement, double* outReal) {
    if (const RetCode check = checkArguments(startIdx, endIdx, inReal, outReal, outReal,
                                             outBegIdx, outNBElement);
        check != Success)
        return check;
    // runCycle raises startIdx to the look-back and also calls back for warm-up bars with outIdx
    // -1, which are skipped here.
    return impl::runCycle(startIdx, endIdx, inReal, impl::kPeriodWarmUp, outBegIdx,
                          outNBElement,
                          [&](const impl::DominantCycle& cycle, int, int outIdx) {
                              if (outIdx >= 0) outReal[outIdx] = cycle.smoothPeriod();
                          });
}

RetCode HT_PHASOR(int startIdx, int endIdx, const double* inReal, int* outBegIdx,
                  int* outNBElement, double* outInPhase, double* outQuadrature) {
    if (const RetCode check = checkArguments(startIdx, endIdx, inReal, outInPhase,
                                             outQuadrature, outBegIdx, outNBElement);
        check != Success)
        return check;
    return impl::runCycle(startIdx, endIdx, inReal, impl::kPeriodWarmUp, outBegIdx,
                          outNBElement,
                          [&](const impl::DominantCycle& cycle, int, int outIdx) {
                              // Warm-up bars write nothing, though runCycle has still stepped the
                              // cycle for them.
                              if (outIdx < 0) return;
                              outInPhase[outIdx] = cycle.inPhase();
                              outQuadrature[outIdx] = cycle.quadrature();
                          });
}

RetCode HT_DCPHASE(int startIdx, int endIdx, const double* inReal, int* outBegIdx,
                   int* outNBElement, double* outReal) {
    if (const RetCode check = checkArguments(startIdx, endIdx, inReal, outReal, outReal,
                                             outBegIdx, outNBElement);
        check != Success)
        return check;
    // It is created once, outside the callback, so its ring of smoothed prices and its last phase
    // carry from bar to bar, warm-up bars included.
    impl::CyclePhase phase;
    return impl::runCycle(
        startIdx, endIdx, inReal, impl::kPhaseWarmUp, outBegIdx, outNBElement,
        [&](const impl::DominantCycle& cycle, int, int outIdx) {
            const double degrees = phase.update(cycle.smoothedPrice(), cycle.smoothPeriod());
            if (outIdx >= 0) outReal[outIdx] = degrees;
            // The price ring moves to the next slot only after this bar's phase has been taken.
            phase.advance();
        });
}

RetCode HT_SINE(int startIdx, int endIdx, const double* inReal, int* outBegIdx,
                int* outNBElement, double* outSine, double* outLeadSine) {
    if (const RetCode check = checkArguments(startIdx, endIdx, inReal, outSine,
                                             outLeadSine, outBegIdx, outNBElement);
        check != Success)
        return check;
    impl::CyclePhase phase;
    return impl::runCycle(
        startIdx, endIdx, inReal, impl::kPhaseWarmUp, outBegIdx, outNBElement,
        [&](const impl::DominantCycle& cycle, int, int outIdx) {
            const double degrees = phase.update(cycle.smoothedPrice(), cycle.smoothPeriod());
            if (outIdx >= 0) {
                // Sine and lead sine come from the same phase, with the lead shifted 45 degrees
                // ahead.
                outSine[outIdx] = impl::CyclePhase::sine(degrees);
                outLeadSine[outIdx] = impl::CyclePhase::leadSine(degrees);
            }
            phase.advance();
        });
}

RetCode HT_TRENDLINE(int startIdx, int endIdx, const double* inReal, int* outBegIdx,
                     int* outNBElement, double* outReal) {
    if (const RetCode check = checkArguments(startIdx, endIdx, inReal, outReal, outReal,
                                             outBegIdx, outNBElement);
        check != Success)
        return check;
    // It is fed on every bar, warm-up included, so its three earlier cycle averages are filled
    // before the first output is written.
    impl::Trendline trendline;
    return impl::runCycle(
        startIdx, endIdx, inReal, impl::kPhaseWarmUp, outBegIdx, outNBElement,
        [&](const impl::DominantCycle& cycle, int today, int outIdx) {
            // This averages the raw input rather than the smoothed price, ending at the bar index
            // runCycle just processed.
            const double line = trendline.update(inReal, today, cycle.smoothPeriod());
            if (outIdx >= 0) outReal[outIdx] = line;
        });
}

// Trend unless the sine-wave pair crossed less than half a cycle ago, or the
// phase advances at the cycle's own pace; a price 1.5% away from the
// trendline is a trend regardless.
RetCode HT_TRENDMODE(int startIdx, int endIdx, const double* inReal, int* outBegIdx,
                     int* outNBElement, int* outInteger) {
    if (const RetCode check = checkArguments(startIdx, endIdx, inReal, outInteger,
                                             outInteger, outBegIdx, outNBElement);
        check != Success)
        return check;
    // These values persist across bars in the closure; because sine and lead sine start at zero,
    // the first bar's crossing test compares against a zero pair.
    impl::CyclePhase phase;
    impl::Trendline trendline;
    double degrees = 0.0;
    double sine = 0.0;
    double leadSine = 0.0;
    int daysInTrend = 0;
    return impl::runCycle(
        startIdx, endIdx, inReal, impl::kPhaseWarmUp, outBegIdx, outNBElement,
        [&](const impl::DominantCycle& cycle, int today, int outIdx) {
            const double smoothPeriod = cycle.smoothPeriod();
            const double previousDegrees = degrees;
            degrees = phase.update(cycle.smoothedPrice(), smoothPeriod);
            const double previousSine = sine;
            const double previousLeadSine = leadSine;
            sine = impl::CyclePhase::sine(degrees);
            leadSine = impl::CyclePhase::leadSine(degrees);
            const double line = trendline.update(inReal, today, smoothPeriod);

            int trend = 1;
            // A crossing is the sine moving from at or below the lead sine to above it, or the
            // reverse. For example, previous 0.2 against 0.5 and now 0.6 against 0.4 is a
            // crossing, so the counter restarts and reaches 1 after the increment.
            if ((sine > leadSine && previousSine <= previousLeadSine) ||
                (sine < leadSine && previousSine >= previousLeadSine)) {
                daysInTrend = 0;
                trend = 0;
            }
            ++daysInTrend;
            // With smoothPeriod 20, the result stays 0 until ten bars have passed since the last
            // crossing.
            if (daysInTrend < 0.5 * smoothPeriod) trend = 0;
            // With smoothPeriod 20 the nominal step is 18 degrees, so a step between 12.06 and 27
            // means the phase tracks the cycle. The wrap from above 315 to near -45 gives a
            // negative step and never falls in that window.
            const double phaseStep = degrees - previousDegrees;
            if (smoothPeriod != 0.0 && phaseStep > 0.67 * 360.0 / smoothPeriod &&
                phaseStep < 1.5 * 360.0 / smoothPeriod)
                trend = 0;
            // This is the smoothed price that this bar's update() stored, and it must be read
            // before advance() moves the slot.
            const double price = phase.currentPrice();
            // The distance test overrides everything above; with a line of 100, a price of 101.5
            // or 98.5 counts as trend.
            if (line != 0.0 && std::fabs((price - line) / line) >= 0.015) trend = 1;
            if (outIdx >= 0) outInteger[outIdx] = trend;
            phase.advance();
        });
}

}  // namespace ta
