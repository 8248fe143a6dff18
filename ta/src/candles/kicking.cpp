// Kicking: two marubozu of opposite colours with a gap between their ranges
// (up after the black one, down after the white one).
#include "candles/candle_kit.h"

namespace ta {

using namespace candles;

namespace {

constexpr int kKickingLookback = longestPeriod({ShadowVeryShort, BodyLong}) + 1;

// Long body, shadows (almost) absent at both ends.
bool isMarubozu(const Candle& c, double longBody, double veryShortShadow) {
    return c.body() > longBody && c.upperShadow() < veryShortShadow &&
           c.lowerShadow() < veryShortShadow;
}

// Scans for kicking pairs; `direction` picks which candle's colour the
// output carries.
template <typename Direction>
RetCode kicking(const PatternCall& call, Direction direction) {
    PatternScan scan(call, kKickingLookback);
    auto longFirst = scan.average<BodyLong>(1);
    auto longSecond = scan.average<BodyLong>(0);
    auto veryShortFirst = scan.average<ShadowVeryShort>(1);
    auto veryShortSecond = scan.average<ShadowVeryShort>(0);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(1), second = w.ago(0);
            const bool matches =
                first.color() == -second.color() &&
                isMarubozu(first, longFirst.value(), veryShortFirst.value()) &&
                isMarubozu(second, longSecond.value(), veryShortSecond.value()) &&
                ((first.isBlack() && gapUp(second, first)) ||
                 (first.isWhite() && gapDown(second, first)));
            return matches ? 100 * direction(first, second) : kNone;
        },
        longFirst, longSecond, veryShortFirst, veryShortSecond);
}

}  // namespace

// Points the way of the second marubozu.
int CDLKICKING_Lookback() { return kKickingLookback; }

RetCode CDLKICKING(int startIdx, int endIdx, const double* open, const double* high,
                   const double* low, const double* close, int* outBegIdx,
                   int* outNBElement, int* outInteger) {
    return kicking(
        {startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement, outInteger},
        [](const Candle&, const Candle& second) { return second.color(); });
}

// Points the way of the longer marubozu.
int CDLKICKINGBYLENGTH_Lookback() { return kKickingLookback; }

RetCode CDLKICKINGBYLENGTH(int startIdx, int endIdx, const double* open, const double* high,
                           const double* low, const double* close, int* outBegIdx,
                           int* outNBElement, int* outInteger) {
    return kicking(
        {startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement, outInteger},
        [](const Candle& first, const Candle& second) {
            return second.body() > first.body() ? second.color() : first.color();
        });
}

}  // namespace ta
