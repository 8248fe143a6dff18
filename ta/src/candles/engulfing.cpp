// A body that swallows the previous, opposite-coloured body.
#include "candles/candle_kit.h"

namespace ta {

using namespace candles;

namespace {

// `c` is white and its body reaches below and above the black `previous`.
bool whiteEngulfsBlack(const Candle& c, const Candle& previous) {
    return c.isWhite() && previous.isBlack() && c.close > previous.open &&
           c.open < previous.close;
}

bool blackEngulfsWhite(const Candle& c, const Candle& previous) {
    return c.isBlack() && previous.isWhite() && c.open > previous.close &&
           c.close < previous.open;
}

}  // namespace

// The pattern spans two candles, but its first output comes on the third
// bar, which is where callers of this library expect it.
int CDLENGULFING_Lookback() { return 2; }

RetCode CDLENGULFING(int startIdx, int endIdx, const double* open, const double* high,
                     const double* low, const double* close, int* outBegIdx,
                     int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLENGULFING_Lookback());
    return scan.run([&](const Window& w) {
        const Candle previous = w.ago(1), c = w.ago(0);
        const bool matches = whiteEngulfsBlack(c, previous) || blackEngulfsWhite(c, previous);
        return matches ? 100 * c.color() : kNone;
    });
}

// An engulfing pair followed by a third candle closing further in the
// engulfing candle's direction. Like the engulfing pattern, its first output
// comes one bar later than its length needs.
int CDL3OUTSIDE_Lookback() { return 3; }

RetCode CDL3OUTSIDE(int startIdx, int endIdx, const double* open, const double* high,
                    const double* low, const double* close, int* outBegIdx,
                    int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDL3OUTSIDE_Lookback());
    return scan.run([&](const Window& w) {
        const Candle first = w.ago(2), second = w.ago(1), third = w.ago(0);
        const bool matches =
            (whiteEngulfsBlack(second, first) && third.close > second.close) ||
            (blackEngulfsWhite(second, first) && third.close < second.close);
        return matches ? 100 * second.color() : kNone;
    });
}

}  // namespace ta
