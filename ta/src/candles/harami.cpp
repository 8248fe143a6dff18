// A small body held inside the previous long body.
#include "candles/candle_kit.h"

namespace ta {

using namespace candles;

namespace {

// Both bounds are strict, so a shared body end fails. Inside an outer body from 10 to 15, an inner
// body from 11 to 14 passes but one from 11 to 15 does not. Colours play no part, since only
// bodyTop and bodyBottom are compared.
bool bodyInside(const Candle& inner, const Candle& outer) {
    return inner.bodyTop() < outer.bodyTop() && inner.bodyBottom() > outer.bodyBottom();
}

}  // namespace

// Long body, then a short body inside it; points against the long one.
int CDLHARAMI_Lookback() { return longestPeriod({BodyShort, BodyLong}) + 1; }

RetCode CDLHARAMI(int startIdx, int endIdx, const double* open, const double* high,
                  const double* low, const double* close, int* outBegIdx, int* outNBElement,
                  int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLHARAMI_Lookback());
    // Each average's offset is how many bars back its candle is: the long test applies to the
    // first candle one bar ago and the short test to the current bar. This matches the + 1 in
    // CDLHARAMI_Lookback.
    auto longFirst = scan.average<BodyLong>(1);
    auto shortSecond = scan.average<BodyShort>(0);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(1), second = w.ago(0);
            // The first body must exceed its average strictly, while the second body may equal its
            // own average.
            const bool matches = first.body() > longFirst.value() &&
                                 second.body() <= shortSecond.value() &&
                                 bodyInside(second, first);
            // The sign is opposite to the first candle's colour, scaled by 100, so the signal
            // points against the long candle. The second candle's colour is never used.
            return matches ? -100 * first.color() : kNone;
        },
        longFirst, shortSecond);
}

// A harami whose second candle is a doji.
int CDLHARAMICROSS_Lookback() { return longestPeriod({BodyDoji, BodyLong}) + 1; }

RetCode CDLHARAMICROSS(int startIdx, int endIdx, const double* open, const double* high,
                       const double* low, const double* close, int* outBegIdx,
                       int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLHARAMICROSS_Lookback());
    auto longFirst = scan.average<BodyLong>(1);
    // Same test as CDLHARAMI, except that the inner body is held to the doji average instead of
    // the short-body average.
    auto dojiSecond = scan.average<BodyDoji>(0);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(1), second = w.ago(0);
            const bool matches = first.body() > longFirst.value() &&
                                 second.body() <= dojiSecond.value() &&
                                 bodyInside(second, first);
            return matches ? -100 * first.color() : kNone;
        },
        longFirst, dojiSecond);
}

// A harami confirmed by a third candle of the other colour that closes
// beyond the first candle's open.
int CDL3INSIDE_Lookback() { return longestPeriod({BodyShort, BodyLong}) + 2; }

RetCode CDL3INSIDE(int startIdx, int endIdx, const double* open, const double* high,
                   const double* low, const double* close, int* outBegIdx,
                   int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDL3INSIDE_Lookback());
    // The harami part is the CDLHARAMI test shifted one bar back, so its averages are read at
    // offsets 2 and 1. The third bar gets no average.
    auto longFirst = scan.average<BodyLong>(2);
    auto shortSecond = scan.average<BodyShort>(1);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(2), second = w.ago(1), third = w.ago(0);
            const bool harami = first.body() > longFirst.value() &&
                                second.body() <= shortSecond.value() &&
                                bodyInside(second, first);
            // The third candle must be the other colour from the first and close beyond the first
            // open. A white first opening at 10 is confirmed by a black third closing at 9.8, but
            // not by one closing at 10. The second candle's colour is not checked.
            const bool confirmed =
                (first.isWhite() && third.isBlack() && third.close < first.open) ||
                (first.isBlack() && third.isWhite() && third.close > first.open);
            return harami && confirmed ? -100 * first.color() : kNone;
        },
        longFirst, shortSecond);
}

// Two black candles, the second short and inside the long first one.
int CDLHOMINGPIGEON_Lookback() { return longestPeriod({BodyShort, BodyLong}) + 1; }

RetCode CDLHOMINGPIGEON(int startIdx, int endIdx, const double* open, const double* high,
                        const double* low, const double* close, int* outBegIdx,
                        int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLHOMINGPIGEON_Lookback());
    auto longFirst = scan.average<BodyLong>(1);
    auto shortSecond = scan.average<BodyShort>(0);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(1), second = w.ago(0);
            // With both candles black, open is the body top and close is the bottom. The last two
            // tests are therefore bodyInside's strict containment written directly, and a shared
            // open or close fails.
            const bool matches = first.isBlack() && second.isBlack() &&
                                 first.body() > longFirst.value() &&
                                 second.body() <= shortSecond.value() &&
                                 second.open < first.open && second.close > first.close;
            // Every match is reported as kBullish; both colours are fixed by the test, so there is
            // no colour to take a sign from.
            return matches ? kBullish : kNone;
        },
        longFirst, shortSecond);
}

}  // namespace ta
