// Three line strike: three candles stepping the same way, then one of the
// other colour that wipes them out in a single stroke.
#include "candles/candle_kit.h"

namespace ta {

using namespace candles;

namespace {

// `later` opens within `earlier`'s body or no further than `near` from it.
bool opensAtBody(const Candle& later, const Candle& earlier, double near) {
    // Both bounds are inclusive, so with a body from 10 to 12 and near 0.5, any open from 9.5 to
    // 12.5 passes.
    return later.open >= earlier.bodyBottom() - near && later.open <= earlier.bodyTop() + near;
}

}  // namespace

// Four candles are read, and the first sits three bars before the strike, so the look-back is the
// Near period plus three.
int CDL3LINESTRIKE_Lookback() { return longestPeriod({Near}) + 3; }

RetCode CDL3LINESTRIKE(int startIdx, int endIdx, const double* open, const double* high,
                       const double* low, const double* close, int* outBegIdx,
                       int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDL3LINESTRIKE_Lookback());
    // Each opening test is measured against the average taken at the candle it opens into: the
    // second candle opens into the first, and the third into the second.
    auto nearFirst = scan.average<Near>(3);
    auto nearSecond = scan.average<Near>(2);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(3), second = w.ago(2), third = w.ago(1),
                         strike = w.ago(0);
            const bool steps = first.color() == second.color() &&
                               second.color() == third.color() &&
                               strike.color() == -third.color() &&
                               opensAtBody(second, first, nearFirst.value()) &&
                               opensAtBody(third, second, nearSecond.value());
            // In the rising case, three white candles close ever higher, then a strike opens above
            // the last close and closes below the first open.
            const bool strikesRise = third.isWhite() && third.close > second.close &&
                                     second.close > first.close && strike.open > third.close &&
                                     strike.close < first.open;
            const bool strikesFall = third.isBlack() && third.close < second.close &&
                                     second.close < first.close && strike.open < third.close &&
                                     strike.close > first.open;
            // The sign of the result follows the third candle's colour, not the strike's.
            return steps && (strikesRise || strikesFall) ? 100 * third.color() : kNone;
        },
        nearFirst, nearSecond);
}

}  // namespace ta
