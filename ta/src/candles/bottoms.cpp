// Black candles losing force at the end of a decline.
#include "candles/candle_kit.h"

namespace ta {

using namespace candles;

// Three blacks, each smaller and holding higher lows: a long one with a long
// lower shadow, a smaller one opening above the first close and keeping its
// low above the first low, then a small marubozu inside the second's range.
int CDL3STARSINSOUTH_Lookback() {
    return longestPeriod({ShadowVeryShort, ShadowLong, BodyLong, BodyShort}) + 2;
}

RetCode CDL3STARSINSOUTH(int startIdx, int endIdx, const double* open, const double* high,
                         const double* low, const double* close, int* outBegIdx,
                         int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDL3STARSINSOUTH_Lookback());
    auto longFirst = scan.average<BodyLong>(2);
    auto longShadowFirst = scan.average<ShadowLong>(2);
    auto veryShortSecond = scan.average<ShadowVeryShort>(1);
    auto shortThird = scan.average<BodyShort>(0);
    auto veryShortThird = scan.average<ShadowVeryShort>(0);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(2), second = w.ago(1), third = w.ago(0);
            const bool matches =
                first.isBlack() && second.isBlack() && third.isBlack() &&
                first.body() > longFirst.value() &&
                first.lowerShadow() > longShadowFirst.value() &&
                second.body() < first.body() && second.open > first.close &&
                second.open <= first.high && second.low < first.close &&
                second.low >= first.low && second.lowerShadow() > veryShortSecond.value() &&
                third.body() < shortThird.value() &&
                third.lowerShadow() < veryShortThird.value() &&
                third.upperShadow() < veryShortThird.value() && third.low > second.low &&
                third.high < second.high;
            return matches ? kBullish : kNone;
        },
        longFirst, longShadowFirst, veryShortSecond, shortThird, veryShortThird);
}

// Four blacks: two marubozu, a third gapping down whose upper shadow reaches
// into the second body, and a fourth whose range engulfs the third's.
int CDLCONCEALBABYSWALL_Lookback() { return longestPeriod({ShadowVeryShort}) + 3; }

RetCode CDLCONCEALBABYSWALL(int startIdx, int endIdx, const double* open, const double* high,
                            const double* low, const double* close, int* outBegIdx,
                            int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLCONCEALBABYSWALL_Lookback());
    auto veryShortFirst = scan.average<ShadowVeryShort>(3);
    auto veryShortSecond = scan.average<ShadowVeryShort>(2);
    auto veryShortThird = scan.average<ShadowVeryShort>(1);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(3), second = w.ago(2), third = w.ago(1),
                         fourth = w.ago(0);
            const auto shadowless = [](const Candle& c, double veryShort) {
                return c.lowerShadow() < veryShort && c.upperShadow() < veryShort;
            };
            const bool matches =
                first.isBlack() && second.isBlack() && third.isBlack() && fourth.isBlack() &&
                shadowless(first, veryShortFirst.value()) &&
                shadowless(second, veryShortSecond.value()) && bodyGapDown(third, second) &&
                third.upperShadow() > veryShortThird.value() && third.high > second.close &&
                fourth.high > third.high && fourth.low < third.low;
            return matches ? kBullish : kNone;
        },
        veryShortFirst, veryShortSecond, veryShortThird);
}

// Three blacks with lower opens and closes, a fourth black with an upper
// shadow, then a white opening above the fourth's open and closing above
// its high.
int CDLLADDERBOTTOM_Lookback() { return longestPeriod({ShadowVeryShort}) + 4; }

RetCode CDLLADDERBOTTOM(int startIdx, int endIdx, const double* open, const double* high,
                        const double* low, const double* close, int* outBegIdx,
                        int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLLADDERBOTTOM_Lookback());
    auto veryShortFourth = scan.average<ShadowVeryShort>(1);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(4), second = w.ago(3), third = w.ago(2),
                         fourth = w.ago(1), fifth = w.ago(0);
            const bool matches =
                first.isBlack() && second.isBlack() && third.isBlack() &&
                first.open > second.open && second.open > third.open &&
                first.close > second.close && second.close > third.close &&
                fourth.isBlack() && fourth.upperShadow() > veryShortFourth.value() &&
                fifth.isWhite() && fifth.open > fourth.open && fifth.close > fourth.high;
            return matches ? kBullish : kNone;
        },
        veryShortFourth);
}

// Long black; a black harami-like candle with a new low; a small white
// opening above that low.
int CDLUNIQUE3RIVER_Lookback() { return longestPeriod({BodyShort, BodyLong}) + 2; }

RetCode CDLUNIQUE3RIVER(int startIdx, int endIdx, const double* open, const double* high,
                        const double* low, const double* close, int* outBegIdx,
                        int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLUNIQUE3RIVER_Lookback());
    auto longFirst = scan.average<BodyLong>(2);
    auto shortThird = scan.average<BodyShort>(0);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(2), second = w.ago(1), third = w.ago(0);
            const bool matches = first.isBlack() && first.body() > longFirst.value() &&
                                 second.isBlack() && second.close > first.close &&
                                 second.open <= first.open && second.low < first.low &&
                                 third.body() < shortThird.value() && third.isWhite() &&
                                 third.open > second.low;
            return matches ? kBullish : kNone;
        },
        longFirst, shortThird);
}

}  // namespace ta
