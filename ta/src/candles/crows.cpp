// Crows: black candles appearing after an advance.
#include "candles/candle_kit.h"

namespace ta {

using namespace candles;

namespace {

// Black with (almost) no lower shadow: it closes at its low.
bool blackClosingOnLow(const Candle& c, double veryShortShadow) {
    // The caller passes the candle's own ShadowVeryShort threshold, so each crow is measured
    // against the average taken before that candle rather than against one shared value.
    return c.isBlack() && c.lowerShadow() < veryShortShadow;
}

}  // namespace

// Long white; black gapping up above it; black opening inside the second
// body and closing inside the first.
int CDL2CROWS_Lookback() { return longestPeriod({BodyLong}) + 2; }

// The look-back is BodyLong's period plus 2 because the average is taken over the bars before the
// first of three candles; if that period were 10 and startIdx 0, the first output bar is 12 and
// its threshold averages bars 0 to 9.
RetCode CDL2CROWS(int startIdx, int endIdx, const double* open, const double* high,
                  const double* low, const double* close, int* outBegIdx, int* outNBElement,
                  int* outInteger) {
    // The scan checks the index range and that every price and output pointer is set; a failure is
    // kept and returned by run before any output is written.
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDL2CROWS_Lookback());
    auto longFirst = scan.average<BodyLong>(2);
    // Every Average the pattern reads must be listed after the lambda, because run starts and
    // advances only those; an unlisted one would keep the total of the first judged bar.
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(2), second = w.ago(1), third = w.ago(0);
            // The third open lies strictly inside the second body and the third close strictly
            // inside the first body, which, the first being white, runs from its open to its
            // close.
            const bool matches = first.isWhite() && first.body() > longFirst.value() &&
                                 second.isBlack() && bodyGapUp(second, first) &&
                                 third.isBlack() && third.open < second.open &&
                                 third.open > second.close && third.close > first.open &&
                                 third.close < first.close;
            // A match is reported on the third bar as kBearish, -100; every other bar gets 0.
            return matches ? kBearish : kNone;
        },
        longFirst);
}

// After a white candle, three black candles closing on their lows, each
// opening inside the previous body and closing lower, the first closing
// below the white candle's high.
int CDL3BLACKCROWS_Lookback() { return longestPeriod({ShadowVeryShort}) + 3; }

// Three is added, not two, because the pattern also reads the white candle three bars back,
// although no average here has a lag beyond 2.
RetCode CDL3BLACKCROWS(int startIdx, int endIdx, const double* open, const double* high,
                       const double* low, const double* close, int* outBegIdx,
                       int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDL3BLACKCROWS_Lookback());
    auto veryShortFirst = scan.average<ShadowVeryShort>(2);
    auto veryShortSecond = scan.average<ShadowVeryShort>(1);
    auto veryShortThird = scan.average<ShadowVeryShort>(0);
    return scan.run(
        [&](const Window& w) {
            const Candle before = w.ago(3), first = w.ago(2), second = w.ago(1),
                         third = w.ago(0);
            // The preceding candle only has to be white; its size is not tested, only that its
            // high is above the first crow's close.
            const bool matches = before.isWhite() &&
                                 blackClosingOnLow(first, veryShortFirst.value()) &&
                                 blackClosingOnLow(second, veryShortSecond.value()) &&
                                 blackClosingOnLow(third, veryShortThird.value()) &&
                                 second.open < first.open && second.open > first.close &&
                                 third.open < second.open && third.open > second.close &&
                                 before.high > first.close && first.close > second.close &&
                                 second.close > third.close;
            return matches ? kBearish : kNone;
        },
        veryShortFirst, veryShortSecond, veryShortThird);
}

// Three black candles closing on their lows and lower each time, each
// opening at (about) the previous close.
int CDLIDENTICAL3CROWS_Lookback() { return longestPeriod({ShadowVeryShort, Equal}) + 2; }

// Both settings slide with the scan, so the look-back takes the longer of their periods plus the
// two bars before the judged one.
RetCode CDLIDENTICAL3CROWS(int startIdx, int endIdx, const double* open, const double* high,
                           const double* low, const double* close, int* outBegIdx,
                           int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLIDENTICAL3CROWS_Lookback());
    auto veryShortFirst = scan.average<ShadowVeryShort>(2);
    auto veryShortSecond = scan.average<ShadowVeryShort>(1);
    auto veryShortThird = scan.average<ShadowVeryShort>(0);
    auto equalFirst = scan.average<Equal>(2);
    auto equalSecond = scan.average<Equal>(1);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(2), second = w.ago(1), third = w.ago(0);
            // Each open must lie within the Equal threshold of the previous close, bounds
            // inclusive; with a threshold of 0.05 and a previous close of 10, opens from 9.95 to
            // 10.05 pass.
            const bool matches =
                blackClosingOnLow(first, veryShortFirst.value()) &&
                blackClosingOnLow(second, veryShortSecond.value()) &&
                blackClosingOnLow(third, veryShortThird.value()) &&
                first.close > second.close && second.close > third.close &&
                second.open <= first.close + equalFirst.value() &&
                second.open >= first.close - equalFirst.value() &&
                third.open <= second.close + equalSecond.value() &&
                third.open >= second.close - equalSecond.value();
            return matches ? kBearish : kNone;
        },
        veryShortFirst, veryShortSecond, veryShortThird, equalFirst, equalSecond);
}

// Long white; short black gapping up; black engulfing the second's body and
// closing above the first's close.
int CDLUPSIDEGAP2CROWS_Lookback() { return longestPeriod({BodyShort, BodyLong}) + 2; }

RetCode CDLUPSIDEGAP2CROWS(int startIdx, int endIdx, const double* open, const double* high,
                           const double* low, const double* close, int* outBegIdx,
                           int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLUPSIDEGAP2CROWS_Lookback());
    auto longFirst = scan.average<BodyLong>(2);
    auto shortSecond = scan.average<BodyShort>(1);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(2), second = w.ago(1), third = w.ago(0);
            // The short test on the second body is inclusive while the long test on the first is
            // strict; the third body engulfs the second's and still closes above the first's
            // close, staying above the white body.
            const bool matches = first.isWhite() && first.body() > longFirst.value() &&
                                 second.isBlack() && second.body() <= shortSecond.value() &&
                                 bodyGapUp(second, first) && third.isBlack() &&
                                 third.open > second.open && third.close < second.close &&
                                 third.close > first.close;
            return matches ? kBearish : kNone;
        },
        longFirst, shortSecond);
}

}  // namespace ta
