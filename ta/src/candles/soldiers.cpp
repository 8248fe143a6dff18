// Three rising white candles, each opening within or near the previous body:
// strong (soldiers) or losing steam (advance block, stalled pattern).
#include "candles/candle_kit.h"

namespace ta {

using namespace candles;

namespace {

// Three white candles with rising closes.
bool threeRisingWhites(const Candle& first, const Candle& second, const Candle& third) {
    // All closes rise strictly, first below second below third; opens are not tested here, so each
    // caller adds its own open checks.
    return first.isWhite() && second.isWhite() && third.isWhite() &&
           third.close > second.close && second.close > first.close;
}

// `later` opens above `earlier`'s open and no further than `near` above
// its close.
bool opensWithinOrNear(const Candle& later, const Candle& earlier, double near) {
    // The lower bound is exclusive and the upper inclusive: with an earlier open of 10, a close of
    // 11 and a near of 0.1, any later open above 10 and up to 11.1 passes.
    return later.open > earlier.open && later.open <= earlier.close + near;
}

}  // namespace

// Each candle closes near its high and its body does not shrink by far;
// the last one is not short.
int CDL3WHITESOLDIERS_Lookback() {
    // Two bars are added because the first candle lies two bars before the current one.
    return longestPeriod({ShadowVeryShort, BodyShort, Far, Near}) + 2;
}

RetCode CDL3WHITESOLDIERS(int startIdx, int endIdx, const double* open, const double* high,
                          const double* low, const double* close, int* outBegIdx,
                          int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDL3WHITESOLDIERS_Lookback());
    // The offset of each average matches its candle: 2 for the first, 1 for the second and 0 for
    // the third.
    auto veryShortFirst = scan.average<ShadowVeryShort>(2);
    auto veryShortSecond = scan.average<ShadowVeryShort>(1);
    auto veryShortThird = scan.average<ShadowVeryShort>(0);
    // Near and far come from the earlier candle of each pair, since they bound how the later one
    // opens or how much its body may shrink.
    auto nearFirst = scan.average<Near>(2);
    auto nearSecond = scan.average<Near>(1);
    auto farFirst = scan.average<Far>(2);
    auto farSecond = scan.average<Far>(1);
    auto shortThird = scan.average<BodyShort>(0);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(2), second = w.ago(1), third = w.ago(0);
            // All upper shadows must be very short, so each close lies near its high; lower
            // shadows are not limited. A body may shrink by less than far: with a first body of
            // 1.0 and a far of 0.3, the second body must exceed 0.7.
            const bool matches = threeRisingWhites(first, second, third) &&
                                 first.upperShadow() < veryShortFirst.value() &&
                                 second.upperShadow() < veryShortSecond.value() &&
                                 third.upperShadow() < veryShortThird.value() &&
                                 opensWithinOrNear(second, first, nearFirst.value()) &&
                                 opensWithinOrNear(third, second, nearSecond.value()) &&
                                 second.body() > first.body() - farFirst.value() &&
                                 third.body() > second.body() - farSecond.value() &&
                                 third.body() > shortThird.value();
            return matches ? kBullish : kNone;
        },
        veryShortFirst, veryShortSecond, veryShortThird, nearFirst, nearSecond, farFirst,
        farSecond, shortThird);
}

// A long first candle closing near its high, then signs of weakening:
// shrinking bodies or growing upper shadows.
int CDLADVANCEBLOCK_Lookback() {
    return longestPeriod({ShadowShort, ShadowLong, Near, Far, BodyLong}) + 2;
}

RetCode CDLADVANCEBLOCK(int startIdx, int endIdx, const double* open, const double* high,
                        const double* low, const double* close, int* outBegIdx,
                        int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLADVANCEBLOCK_Lookback());
    auto shortShadowFirst = scan.average<ShadowShort>(2);
    auto shortShadowSecond = scan.average<ShadowShort>(1);
    auto shortShadowThird = scan.average<ShadowShort>(0);
    auto longShadowThird = scan.average<ShadowLong>(0);
    auto nearFirst = scan.average<Near>(2);
    auto nearSecond = scan.average<Near>(1);
    auto farFirst = scan.average<Far>(2);
    auto farSecond = scan.average<Far>(1);
    auto longFirst = scan.average<BodyLong>(2);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(2), second = w.ago(1), third = w.ago(0);
            // These base conditions must all hold before any sign of weakening is looked at;
            // otherwise the bar gets kNone at once.
            const bool advance = threeRisingWhites(first, second, third) &&
                                 opensWithinOrNear(second, first, nearFirst.value()) &&
                                 opensWithinOrNear(third, second, nearSecond.value()) &&
                                 first.body() > longFirst.value() &&
                                 first.upperShadow() < shortShadowFirst.value();
            if (!advance) return kNone;
            // The second body is at least far smaller than the first, and the third does not reach
            // the second plus near. With a second body of 0.8 and a near of 0.1, the third must
            // stay below 0.9.
            const bool secondFarSmallerThirdNotLarger =
                second.body() <= first.body() - farFirst.value() &&
                third.body() < second.body() + nearSecond.value();
            const bool thirdFarSmaller = third.body() < second.body() - farSecond.value();
            // Two shrinking steps are not enough alone; the third or the second candle must also
            // have an upper shadow above the short average.
            const bool shrinkingWithShadows =
                third.body() < second.body() && second.body() < first.body() &&
                (third.upperShadow() > shortShadowThird.value() ||
                 second.upperShadow() > shortShadowSecond.value());
            // Here one shrinking step suffices if the third upper shadow exceeds the long shadow
            // average.
            const bool smallerWithLongShadow =
                third.body() < second.body() && third.upperShadow() > longShadowThird.value();
            // Any one of the four tests marks the advance block.
            const bool weakening = secondFarSmallerThirdNotLarger || thirdFarSmaller ||
                                   shrinkingWithShadows || smallerWithLongShadow;
            return weakening ? kBearish : kNone;
        },
        shortShadowFirst, shortShadowSecond, shortShadowThird, longShadowThird, nearFirst,
        nearSecond, farFirst, farSecond, longFirst);
}

// Two long whites, the second closing near its high, then a small white
// riding on the second's shoulder.
int CDLSTALLEDPATTERN_Lookback() {
    return longestPeriod({BodyLong, BodyShort, ShadowVeryShort, Near}) + 2;
}

RetCode CDLSTALLEDPATTERN(int startIdx, int endIdx, const double* open, const double* high,
                          const double* low, const double* close, int* outBegIdx,
                          int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLSTALLEDPATTERN_Lookback());
    // The body averages sit at offsets 2 and 1 for the two long candles and at 0 for the short
    // third one.
    auto longFirst = scan.average<BodyLong>(2);
    auto longSecond = scan.average<BodyLong>(1);
    auto shortThird = scan.average<BodyShort>(0);
    auto veryShortSecond = scan.average<ShadowVeryShort>(1);
    auto nearFirst = scan.average<Near>(2);
    auto nearSecond = scan.average<Near>(1);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(2), second = w.ago(1), third = w.ago(0);
            // Only the second candle's open is tied to the previous body by opensWithinOrNear; the
            // third open is bounded by the shoulder test instead. The third must open no lower
            // than the second close minus its own body and near: with a second close of 20, a
            // third body of 0.3 and a near of 0.1, its open must be at least 19.6.
            const bool matches =
                threeRisingWhites(first, second, third) && first.body() > longFirst.value() &&
                second.body() > longSecond.value() &&
                second.upperShadow() < veryShortSecond.value() &&
                opensWithinOrNear(second, first, nearFirst.value()) &&
                third.body() < shortThird.value() &&
                third.open >= second.close - third.body() - nearSecond.value();
            return matches ? kBearish : kNone;
        },
        longFirst, longSecond, shortThird, veryShortSecond, nearFirst, nearSecond);
}

}  // namespace ta
