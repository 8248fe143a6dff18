// Five-candle patterns: a long candle, a pause of three, and a fifth candle
// that settles the direction.
#include "candles/candle_kit.h"

namespace ta {

using namespace candles;

namespace {

constexpr double kMatHoldPenetration = 0.5;

// Some of the body lies within the range of `frame`.
bool bodyWithinRange(const Candle& c, const Candle& frame) {
    return c.bodyBottom() < frame.high && c.bodyTop() > frame.low;
}

}  // namespace

// Long candle; three short ones of the other colour drifting against it
// inside its range; a long candle of the first colour opening beyond the
// fourth close and closing beyond the first close.
int CDLRISEFALL3METHODS_Lookback() { return longestPeriod({BodyShort, BodyLong}) + 4; }

RetCode CDLRISEFALL3METHODS(int startIdx, int endIdx, const double* open, const double* high,
                            const double* low, const double* close, int* outBegIdx,
                            int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLRISEFALL3METHODS_Lookback());
    auto longFirst = scan.average<BodyLong>(4);
    auto shortSecond = scan.average<BodyShort>(3);
    auto shortThird = scan.average<BodyShort>(2);
    auto shortFourth = scan.average<BodyShort>(1);
    auto longFifth = scan.average<BodyLong>(0);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(4), second = w.ago(3), third = w.ago(2),
                         fourth = w.ago(1), fifth = w.ago(0);
            // Prices multiplied by the trend's sign compare the same way for
            // the rising and the falling form.
            const double sign = first.color();
            const bool matches =
                first.body() > longFirst.value() && second.body() < shortSecond.value() &&
                third.body() < shortThird.value() && fourth.body() < shortFourth.value() &&
                fifth.body() > longFifth.value() && first.color() == -second.color() &&
                second.color() == third.color() && third.color() == fourth.color() &&
                fourth.color() == -fifth.color() && bodyWithinRange(second, first) &&
                bodyWithinRange(third, first) && bodyWithinRange(fourth, first) &&
                third.close * sign < second.close * sign &&
                fourth.close * sign < third.close * sign &&
                fifth.open * sign > fourth.close * sign &&
                fifth.close * sign > first.close * sign;
            return matches ? 100 * first.color() : kNone;
        },
        longFirst, shortSecond, shortThird, shortFourth, longFifth);
}

// Long white; a small black gapping up; two more small candles drifting
// down but staying above `penetration` of the first body; a white opening
// above the fourth close and closing above the highs of the pause.
int CDLMATHOLD_Lookback(double penetration) {
    return lookbackWithPenetration(penetration, longestPeriod({BodyShort, BodyLong}) + 4);
}

RetCode CDLMATHOLD(int startIdx, int endIdx, const double* open, const double* high,
                   const double* low, const double* close, double penetration,
                   int* outBegIdx, int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     longestPeriod({BodyShort, BodyLong}) + 4);
    const double depth = scan.penetration(penetration, kMatHoldPenetration);
    auto longFirst = scan.average<BodyLong>(4);
    auto shortSecond = scan.average<BodyShort>(3);
    auto shortThird = scan.average<BodyShort>(2);
    auto shortFourth = scan.average<BodyShort>(1);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(4), second = w.ago(3), third = w.ago(2),
                         fourth = w.ago(1), fifth = w.ago(0);
            const double floor = first.close - first.body() * depth;
            const double pauseHigh = std::max(std::max(second.high, third.high), fourth.high);
            const bool matches =
                first.body() > longFirst.value() && second.body() < shortSecond.value() &&
                third.body() < shortThird.value() && fourth.body() < shortFourth.value() &&
                first.isWhite() && second.isBlack() && fifth.isWhite() &&
                bodyGapUp(second, first) && third.bodyBottom() < first.close &&
                fourth.bodyBottom() < first.close && third.bodyBottom() > floor &&
                fourth.bodyBottom() > floor && third.bodyTop() < second.open &&
                fourth.bodyTop() < third.bodyTop() && fifth.open > fourth.close &&
                fifth.close > pauseHigh;
            return matches ? kBullish : kNone;
        },
        longFirst, shortSecond, shortThird, shortFourth);
}

// Long candle; a candle of the same colour gapping away; two more stepping
// further; a fifth of the other colour closing back inside the gap.
int CDLBREAKAWAY_Lookback() { return longestPeriod({BodyLong}) + 4; }

RetCode CDLBREAKAWAY(int startIdx, int endIdx, const double* open, const double* high,
                     const double* low, const double* close, int* outBegIdx,
                     int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLBREAKAWAY_Lookback());
    auto longFirst = scan.average<BodyLong>(4);
    return scan.run(
        [&](const Window& w) {
            // The body gap after the first candle is rare: test it first.
            const Candle first = w.ago(4), second = w.ago(3);
            if (!bodyGapEitherWay(second, first)) return kNone;
            const bool gapDownFirst = first.isBlack() && bodyGapDown(second, first);
            const bool gapUpFirst = first.isWhite() && bodyGapUp(second, first);
            const Candle third = w.ago(2), fourth = w.ago(1), fifth = w.ago(0);
            const bool shape = first.body() > longFirst.value() &&
                               first.color() == second.color() &&
                               second.color() == fourth.color() &&
                               fourth.color() == -fifth.color();
            const bool fromDecline =
                gapDownFirst && third.high < second.high && third.low < second.low &&
                fourth.high < third.high && fourth.low < third.low &&
                fifth.close > second.open && fifth.close < first.close;
            const bool fromAdvance =
                gapUpFirst && third.high > second.high && third.low > second.low &&
                fourth.high > third.high && fourth.low > third.low &&
                fifth.close < second.open && fifth.close > first.close;
            return shape && (fromDecline || fromAdvance) ? 100 * fifth.color() : kNone;
        },
        longFirst);
}

}  // namespace ta
