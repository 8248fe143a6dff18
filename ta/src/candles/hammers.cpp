// Small bodies at one end of a long shadow, read against where the previous
// candle stood.
#include "candles/candle_kit.h"

namespace ta {

using namespace candles;

namespace {

// Small body, long lower shadow, (almost) no upper shadow, the body placed
// against the previous candle as `placed(previous, c, near)` tells, where
// `near` is the Near distance of the previous bar.
template <typename Placed>
RetCode scanHammerShape(const PatternCall& call, int lookback, int signal, Placed placed) {
    PatternScan scan(call, lookback);
    auto shortBody = scan.average<BodyShort>(0);
    auto longShadow = scan.average<ShadowLong>(0);
    auto veryShortShadow = scan.average<ShadowVeryShort>(0);
    auto nearPrevious = scan.average<Near>(1);
    return scan.run(
        [&](const Window& w) {
            const Candle previous = w.ago(1), c = w.ago(0);
            const bool matches = c.body() < shortBody.value() &&
                                 c.lowerShadow() > longShadow.value() &&
                                 c.upperShadow() < veryShortShadow.value() &&
                                 placed(previous, c, nearPrevious.value());
            return matches ? signal : kNone;
        },
        shortBody, longShadow, veryShortShadow, nearPrevious);
}

// Small body, long upper shadow, (almost) no lower shadow, the body gapping
// from the previous one: down for kBullish, up for kBearish. The gap is a
// compile-time choice and, being rare and cheap, is tested first.
template <int kSignal>
RetCode scanInvertedHammerShape(const PatternCall& call, int lookback) {
    PatternScan scan(call, lookback);
    auto shortBody = scan.average<BodyShort>(0);
    auto longShadow = scan.average<ShadowLong>(0);
    auto veryShortShadow = scan.average<ShadowVeryShort>(0);
    return scan.run(
        [&](const Window& w) {
            const Candle previous = w.ago(1), c = w.ago(0);
            const bool gapped = kSignal == kBullish ? bodyGapDown(c, previous)
                                                    : bodyGapUp(c, previous);
            const bool matches = gapped && c.body() < shortBody.value() &&
                                 c.upperShadow() > longShadow.value() &&
                                 c.lowerShadow() < veryShortShadow.value();
            return matches ? kSignal : kNone;
        },
        shortBody, longShadow, veryShortShadow);
}

}  // namespace

// The hammer's shape with the body at or near the previous candle's low.
int CDLHAMMER_Lookback() {
    return longestPeriod({BodyShort, ShadowLong, ShadowVeryShort, Near}) + 1;
}

RetCode CDLHAMMER(int startIdx, int endIdx, const double* open, const double* high,
                  const double* low, const double* close, int* outBegIdx, int* outNBElement,
                  int* outInteger) {
    return scanHammerShape(
        {startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement, outInteger},
        CDLHAMMER_Lookback(), kBullish,
        [](const Candle& previous, const Candle& c, double near) {
            return c.bodyBottom() <= previous.low + near;
        });
}

// The hammer's shape with the body at or near the previous candle's high.
int CDLHANGINGMAN_Lookback() {
    return longestPeriod({BodyShort, ShadowLong, ShadowVeryShort, Near}) + 1;
}

RetCode CDLHANGINGMAN(int startIdx, int endIdx, const double* open, const double* high,
                      const double* low, const double* close, int* outBegIdx,
                      int* outNBElement, int* outInteger) {
    return scanHammerShape(
        {startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement, outInteger},
        CDLHANGINGMAN_Lookback(), kBearish,
        [](const Candle& previous, const Candle& c, double near) {
            return c.bodyBottom() >= previous.high - near;
        });
}

// The inverted hammer's shape with the body gapping down from the previous one.
int CDLINVERTEDHAMMER_Lookback() {
    return longestPeriod({BodyShort, ShadowLong, ShadowVeryShort}) + 1;
}

RetCode CDLINVERTEDHAMMER(int startIdx, int endIdx, const double* open, const double* high,
                          const double* low, const double* close, int* outBegIdx,
                          int* outNBElement, int* outInteger) {
    return scanInvertedHammerShape<kBullish>(
        {startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement, outInteger},
        CDLINVERTEDHAMMER_Lookback());
}

// The inverted hammer's shape with the body gapping up from the previous one.
int CDLSHOOTINGSTAR_Lookback() {
    return longestPeriod({BodyShort, ShadowLong, ShadowVeryShort}) + 1;
}

RetCode CDLSHOOTINGSTAR(int startIdx, int endIdx, const double* open, const double* high,
                        const double* low, const double* close, int* outBegIdx,
                        int* outNBElement, int* outInteger) {
    return scanInvertedHammerShape<kBearish>(
        {startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement, outInteger},
        CDLSHOOTINGSTAR_Lookback());
}

}  // namespace ta
