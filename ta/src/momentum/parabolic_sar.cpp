// Parabolic stop-and-reverse: a stop that trails the extreme point of the
// current trend, closing in by an acceleration factor that grows each time a
// new extreme is made, and flips side when price crosses it.
#include "momentum/arguments.h"
#include "ta/momentum.h"

namespace ta {
namespace {

constexpr double kDefaultAcceleration = 0.02;
constexpr double kDefaultMaximum = 0.2;

// Both factors go through resolveReal with the same bounds; if either fails, the whole call fails.
bool resolveFactors(double& acceleration, double& maximum) {
    return impl::resolveReal(acceleration, kDefaultAcceleration, 0.0, impl::kRealLimit) &&
           impl::resolveReal(maximum, kDefaultMaximum, 0.0, impl::kRealLimit);
}

}  // namespace

int SAR_Lookback(double acceleration, double maximum) {
    // One bar of lookback: the first output's direction is read from the move against the bar
    // before it.
    return resolveFactors(acceleration, maximum) ? 1 : -1;
}

RetCode SAR(int startIdx, int endIdx, const double* inHigh, const double* inLow,
            double acceleration, double maximum, int* outBegIdx, int* outNBElement,
            double* outReal) {
    if (const RetCode range = impl::checkRange(startIdx, endIdx); range != Success)
        return range;
    if (!impl::allSet(inHigh, inLow, outReal, outBegIdx, outNBElement)) return BadParam;
    if (!resolveFactors(acceleration, maximum)) return BadParam;
    if (startIdx < 1) startIdx = 1;
    if (startIdx > endIdx) return impl::noOutput(outBegIdx, outNBElement);

    // A starting factor above the cap is cut to the cap, so 0.3 with maximum 0.2 starts and stays
    // at 0.2.
    if (acceleration > maximum) acceleration = maximum;
    double factor = acceleration;

    // The first bar's direction: short when it made a dominant down move.
    const double upMove = inHigh[startIdx] - inHigh[startIdx - 1];
    const double downMove = inLow[startIdx - 1] - inLow[startIdx];
    // With no dominant down move, equal moves included, the trend starts long.
    bool isLong = !(downMove > 0 && downMove > upMove);

    double extreme;
    double sar;
    if (isLong) {
        extreme = inHigh[startIdx];
        sar = inLow[startIdx - 1];
    } else {
        extreme = inLow[startIdx];
        sar = inHigh[startIdx - 1];
    }
    // These are seeded with the first bar, so on the first pass the previous bar's high and low
    // are that same bar's.
    double newHigh = inHigh[startIdx];
    double newLow = inLow[startIdx];

    int outIdx = 0;
    for (int today = startIdx; today <= endIdx; ++today) {
        const double prevLow = newLow;
        const double prevHigh = newHigh;
        newLow = inLow[today];
        newHigh = inHigh[today];
        if (isLong) {
            // A low at or below the stop reverses the trend. The value written for this bar is the
            // old extreme, pushed up to at least both bars' highs.
            if (newLow <= sar) {
                // Reversal to short: the stop jumps to the long trend's extreme.
                isLong = false;
                sar = extreme;
                if (sar < prevHigh) sar = prevHigh;
                if (sar < newHigh) sar = newHigh;
                outReal[outIdx++] = sar;
                factor = acceleration;
                extreme = newLow;
                // This is the first short stop: stop 100, new extreme 95 and factor 0.02 give
                // 99.9, which is then clamped to at least both highs.
                sar = sar + factor * (extreme - sar);
                if (sar < prevHigh) sar = prevHigh;
                if (sar < newHigh) sar = newHigh;
            } else {
                // The stop written here is the one computed on the previous pass; today's bar only
                // moves the next one.
                outReal[outIdx++] = sar;
                if (newHigh > extreme) {
                    extreme = newHigh;
                    // Each new extreme adds one step of acceleration: starting from 0.02, nine new
                    // highs bring it to about the 0.2 cap.
                    factor += acceleration;
                    if (factor > maximum) factor = maximum;
                }
                // The stop closes a factor's share of the gap to the extreme: stop 90, extreme 100
                // and factor 0.04 give 90.4.
                sar = sar + factor * (extreme - sar);
                // The stop never moves into the last two bars' range.
                if (sar > prevLow) sar = prevLow;
                if (sar > newLow) sar = newLow;
            }
        } else {
            // The short side mirrors the long one: a high at or above the stop reverses to long,
            // and short stops are clamped to at least the last two highs.
            if (newHigh >= sar) {
                isLong = true;
                sar = extreme;
                if (sar > prevLow) sar = prevLow;
                if (sar > newLow) sar = newLow;
                outReal[outIdx++] = sar;
                factor = acceleration;
                extreme = newHigh;
                sar = sar + factor * (extreme - sar);
                if (sar > prevLow) sar = prevLow;
                if (sar > newLow) sar = newLow;
            } else {
                outReal[outIdx++] = sar;
                if (newLow < extreme) {
                    extreme = newLow;
                    factor += acceleration;
                    if (factor > maximum) factor = maximum;
                }
                sar = sar + factor * (extreme - sar);
                if (sar < prevHigh) sar = prevHigh;
                if (sar < newHigh) sar = newHigh;
            }
        }
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return Success;
}

}  // namespace ta
