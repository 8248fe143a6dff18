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
    return scan.runInPairs(
        [](const auto& w) {
            const auto first = w.ago(2), second = w.ago(1), third = w.ago(0);
            // Each side is one chain of prices: the upside's is first's body
            // top < third's close < second's open < third's open < second's
            // close, which holds the gap up and the colours. No test branches
            // or picks a body end by colour, as gaps and colours are close to
            // random and branches on them mispredict. Above the body top is
            // above the open and not at or below the close: with a missing
            // close, the top is the open.
            const auto aboveFirst = mask(third.close > first.open) & ~mask(third.close <= first.close);
            // Below the body bottom, which is the close when the open is missing.
            const auto belowFirst = mask(third.close < first.close) & ~mask(third.close >= first.open);
            const auto upside = aboveFirst & mask(third.close < second.open) &
                                mask(third.open > second.open) & mask(third.open < second.close);
            const auto downside = belowFirst & mask(third.close > second.open) &
                                  mask(third.open < second.open) &
                                  mask(third.open > second.close);
            return (upside & kBullish) | (downside & kBearish);
        },
        [&](const Window& w, int side) {
            // A match is rare, so this branch predicts well, and only a
            // candle pair that fits pays for the average's division.
            if (side == kNone) return kNone;
            const Candle second = w.ago(1), third = w.ago(0);
            const bool similarBodies =
                std::fabs(second.body() - third.body()) < nearSecond.value();
            return similarBodies ? side : kNone;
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
    return scan.runInPairs(
        [](const auto& w) {
            const auto first = w.ago(2), second = w.ago(1), third = w.ago(0);
            // The pattern is one strict chain of six prices per side, which
            // holds the colours, the gap with the trend and both fills:
            // rising, first's open < third's close < first's close < second's
            // open < third's open < second's close; falling, the mirror
            // image. Ten comparisons without a branch, as colours and gaps
            // are close to random and branches on them mispredict.
            const auto rising = mask(first.open < third.close) &
                                mask(third.close < first.close) &
                                mask(first.close < second.open) &
                                mask(second.open < third.open) & mask(third.open < second.close);
            const auto falling = mask(second.close < third.open) &
                                 mask(third.open < second.open) &
                                 mask(second.open < first.close) &
                                 mask(first.close < third.close) & mask(third.close < first.open);
            return (rising & kBullish) | (falling & kBearish);
        },
        [](const Window&, int value) { return value; });
}

}  // namespace ta
