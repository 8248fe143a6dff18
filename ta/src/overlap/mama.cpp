// MESA adaptive moving average (Ehlers). Price is smoothed by a 4-bar WMA,
// a Hilbert transform of the smoothed price gives the in-phase and quadrature
// components, the bar-to-bar change of their phase sets the smoothing factor
// (fast limit / phase change, not below the slow limit), and FAMA follows
// MAMA with half that factor.
//
// The Hilbert filter works on values 2, 4 and 6 bars back. History is kept
// separately for even and odd bars, all starting at zero, and the filter's
// output is scaled by 0.075 * previous period + 0.54.
#include "overlap/mama.h"

#include <cmath>

#include "internal/checks.h"
#include "ta/overlap.h"

namespace ta {
namespace detail {
namespace {

constexpr int kLookback = 32;
constexpr int kWmaSeedBars = 3;    // bars that fill the smoothing WMA
constexpr int kWarmUpBars = 9;     // smoothed bars computed before the filter starts
// The smoother's weighted sum integrates the rounding errors of its plain
// sum; it starts afresh from the last three prices this often.
constexpr int kSmootherReseedBars = 4096;

// 4-bar weighted average (4, 3, 2, 1) / 10 kept with running sums.
class PriceSmoother {
public:
    // Starts from three prices, as if the one before them had just left.
    void seed(const double* first3) {
        leaving_ = 0.0;
        plainSum_ = first3[0];
        weightedSum_ = first3[0];
        plainSum_ += first3[1];
        weightedSum_ += first3[1] * 2.0;
        plainSum_ += first3[2];
        weightedSum_ += first3[2] * 3.0;
    }
    // `leaving` is the oldest price, which drops out after this bar.
    double add(double price, double leaving) {
        plainSum_ += price;
        plainSum_ -= leaving_;
        weightedSum_ += price * 4.0;
        leaving_ = leaving;
        const double smoothed = weightedSum_ * 0.1;
        weightedSum_ -= plainSum_;
        return smoothed;
    }

private:
    double plainSum_ = 0.0;
    double weightedSum_ = 0.0;
    double leaving_ = 0.0;
};

// 0.0962 * x + 0.5769 * x[2] - 0.5769 * x[4] - 0.0962 * x[6], with one
// history per bar parity.
class HilbertFilter {
public:
    double apply(double input, bool evenBar, double scale) {
        History& h = history_[evenBar ? 0 : 1];
        const double newest = kA * input;
        double value = -h.scaledSixBack[h.slot];
        h.scaledSixBack[h.slot] = newest;
        h.slot = (h.slot + 1) % 3;
        value += newest;
        value -= h.scaledFourBack;
        h.scaledFourBack = kB * h.twoBack;
        value += h.scaledFourBack;
        h.twoBack = input;
        return value * scale;
    }

private:
    static constexpr double kA = 0.0962;
    static constexpr double kB = 0.5769;
    struct History {
        double scaledSixBack[3] = {0.0, 0.0, 0.0};  // kA * x, ring of this parity
        double scaledFourBack = 0.0;                // kB * x two steps of this parity back
        double twoBack = 0.0;                       // x one step of this parity back
        int slot = 0;
    };
    History history_[2];
};

}  // namespace

RetCode computeMama(int startIdx, int endIdx, const double* inReal, double fastLimit,
                    double slowLimit, int* outBegIdx, int* outNBElement, double* outMAMA,
                    double* outFAMA) {
    if (const RetCode range = checkRange(startIdx, endIdx); range != Success) return range;
    if (!allSet(inReal, outMAMA, outBegIdx, outNBElement) ||
        !resolveReal(fastLimit, 0.5, 0.01, 0.99) || !resolveReal(slowLimit, 0.05, 0.01, 0.99))
        return BadParam;
    if (startIdx < kLookback) startIdx = kLookback;
    if (startIdx > endIdx) return noOutput(outBegIdx, outNBElement);

    const double radiansToDegrees = 180.0 / (4.0 * std::atan(1.0));
    int today = startIdx - kLookback;
    int trailingIdx = today;
    PriceSmoother smoother;
    smoother.seed(inReal + today);
    today += kWmaSeedBars;
    for (int i = 0; i < kWarmUpBars; ++i, ++today)
        smoother.add(inReal[today], inReal[trailingIdx++]);

    HilbertFilter detrenderFilter, quadratureFilter, inPhaseShift, quadratureShift;
    // In-phase component: the detrended price three bars back.
    double detrended[3] = {0.0, 0.0, 0.0};
    int detrendedSlot = 0;
    double period = 0.0;
    double previousI2 = 0.0, previousQ2 = 0.0;
    double re = 0.0, im = 0.0;
    double mama = 0.0, fama = 0.0;
    double previousPhase = 0.0;
    int sinceReseed = 0;
    int outIdx = 0;
    for (; today <= endIdx; ++today) {
        const double scale = (0.075 * period) + 0.54;
        const double price = inReal[today];
        const double smoothed = smoother.add(price, inReal[trailingIdx++]);
        if (++sinceReseed == kSmootherReseedBars) {
            sinceReseed = 0;
            smoother.seed(inReal + today - 2);
        }
        const bool evenBar = (today % 2) == 0;

        const double detrender = detrenderFilter.apply(smoothed, evenBar, scale);
        const double q1 = quadratureFilter.apply(detrender, evenBar, scale);
        const double i1 = detrended[detrendedSlot];
        detrended[detrendedSlot] = detrender;
        detrendedSlot = (detrendedSlot + 1) % 3;
        const double jI = inPhaseShift.apply(i1, evenBar, scale);
        const double jQ = quadratureShift.apply(q1, evenBar, scale);
        const double q2 = (0.2 * (q1 + jI)) + (0.8 * previousQ2);
        const double i2 = (0.2 * (i1 - jQ)) + (0.8 * previousI2);

        const double phase = i1 != 0.0 ? std::atan(q1 / i1) * radiansToDegrees : 0.0;
        double phaseChange = previousPhase - phase;
        previousPhase = phase;
        if (phaseChange < 1.0) phaseChange = 1.0;
        double alpha = fastLimit;
        if (phaseChange > 1.0) {
            alpha = fastLimit / phaseChange;
            if (alpha < slowLimit) alpha = slowLimit;
        }
        mama = (alpha * price) + ((1 - alpha) * mama);
        alpha *= 0.5;
        fama = (alpha * mama) + ((1 - alpha) * fama);
        if (today >= startIdx) {
            outMAMA[outIdx] = mama;
            if (outFAMA != nullptr) outFAMA[outIdx] = fama;
            ++outIdx;
        }

        // Homodyne discriminator: the dominant cycle period for the next bar.
        re = (0.2 * ((i2 * previousI2) + (q2 * previousQ2))) + (0.8 * re);
        im = (0.2 * ((i2 * previousQ2) - (q2 * previousI2))) + (0.8 * im);
        previousQ2 = q2;
        previousI2 = i2;
        const double previousPeriod = period;
        if (im != 0.0 && re != 0.0) period = 360.0 / (std::atan(im / re) * radiansToDegrees);
        if (period > 1.5 * previousPeriod) period = 1.5 * previousPeriod;
        if (period < 0.67 * previousPeriod) period = 0.67 * previousPeriod;
        if (period < 6)
            period = 6;
        else if (period > 50)
            period = 50;
        period = (0.2 * period) + (0.8 * previousPeriod);
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace detail

int MAMA_Lookback(double fastLimit, double slowLimit) {
    if (!detail::resolveReal(fastLimit, 0.5, 0.01, 0.99) ||
        !detail::resolveReal(slowLimit, 0.05, 0.01, 0.99))
        return -1;
    return detail::kLookback;
}

RetCode MAMA(int startIdx, int endIdx, const double* inReal, double fastLimit,
             double slowLimit, int* outBegIdx, int* outNBElement, double* outMAMA,
             double* outFAMA) {
    if (const RetCode range = detail::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (outFAMA == nullptr) return BadParam;
    return detail::computeMama(startIdx, endIdx, inReal, fastLimit, slowLimit, outBegIdx,
                               outNBElement, outMAMA, outFAMA);
}

}  // namespace ta
