// Patterns around a gap between two bodies: does the market leave it open
// or fill it?
#include "candles/candle_kit.h"

namespace ta {

using namespace candles;

// After a gap, two white candles side by side: similar bodies opening at
// about the same price, both beyond the gap.
int CDLGAPSIDESIDEWHITE_Lookback() { return longestPeriod({Near, Equal}) + 2; }

RetCode CDLGAPSIDESIDEWHITE(int startIdx, int endIdx, const double* open, const double* high,
                            const double* low, const double* close, int* outBegIdx,
                            int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLGAPSIDESIDEWHITE_Lookback());
    auto nearSecond = scan.average<Near>(1);
    auto equalSecond = scan.average<Equal>(1);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(2), second = w.ago(1), third = w.ago(0);
            const bool gapUpHeld = bodyGapUp(second, first) && bodyGapUp(third, first);
            const bool gapDownHeld = bodyGapDown(second, first) && bodyGapDown(third, first);
            const bool matches =
                (gapUpHeld || gapDownHeld) && second.isWhite() && third.isWhite() &&
                third.body() >= second.body() - nearSecond.value() &&
                third.body() <= second.body() + nearSecond.value() &&
                third.open >= second.open - equalSecond.value() &&
                third.open <= second.open + equalSecond.value();
            if (!matches) return kNone;
            return bodyGapUp(second, first) ? kBullish : kBearish;
        },
        nearSecond, equalSecond);
}

// A gap in the trend's direction with a candle of that colour, then one of
// the other colour of similar size that opens inside it and closes inside
// the gap without filling it.
int CDLTASUKIGAP_Lookback() { return longestPeriod({Near}) + 2; }

RetCode CDLTASUKIGAP(int startIdx, int endIdx, const double* open, const double* high,
                     const double* low, const double* close, int* outBegIdx,
                     int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLTASUKIGAP_Lookback());
    auto nearSecond = scan.average<Near>(1);
    return scan.run(
        [&](const Window& w) {
            // The gap is rare, and the similar-bodies test (which divides
            // for its average) is only made for a candle pair that fits.
            const Candle first = w.ago(2), second = w.ago(1);
            if (!bodyGapEitherWay(second, first)) return kNone;
            const bool gappedUp = bodyGapUp(second, first);
            const bool gappedDown = bodyGapDown(second, first);
            const Candle third = w.ago(0);
            const bool upside = gappedUp && second.isWhite() && third.isBlack() &&
                                third.open < second.close && third.open > second.open &&
                                third.close < second.open && third.close > first.bodyTop();
            const bool downside = gappedDown && second.isBlack() && third.isWhite() &&
                                  third.open < second.open && third.open > second.close &&
                                  third.close > second.open && third.close < first.bodyBottom();
            if (!upside && !downside) return kNone;
            const bool similarBodies =
                std::fabs(second.body() - third.body()) < nearSecond.value();
            return similarBodies ? 100 * second.color() : kNone;
        },
        nearSecond);
}

// Two candles of one colour with a gap between them, then one of the other
// colour that opens inside the second body and closes inside the first,
// filling the gap.
int CDLXSIDEGAP3METHODS_Lookback() { return 2; }

RetCode CDLXSIDEGAP3METHODS(int startIdx, int endIdx, const double* open, const double* high,
                            const double* low, const double* close, int* outBegIdx,
                            int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLXSIDEGAP3METHODS_Lookback());
    return scan.run([&](const Window& w) {
        // The gap is rare: the rest is only looked at when it is there.
        const Candle first = w.ago(2), second = w.ago(1);
        if (!bodyGapEitherWay(second, first)) return kNone;
        const bool gapWithTrend = (first.isWhite() && bodyGapUp(second, first)) ||
                                  (first.isBlack() && bodyGapDown(second, first));
        if (!gapWithTrend) return kNone;
        const Candle third = w.ago(0);
        const bool matches = first.color() == second.color() &&
                             second.color() == -third.color() &&
                             third.open < second.bodyTop() && third.open > second.bodyBottom() &&
                             third.close < first.bodyTop() && third.close > first.bodyBottom();
        return matches ? 100 * first.color() : kNone;
    });
}

}  // namespace ta
