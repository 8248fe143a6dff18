// Candles that open or close at (almost) the same price as an earlier one.
#include "candles/candle_kit.h"

namespace ta {

using namespace candles;

namespace {

// `price` lies within `tolerance` of `reference`, both ends included.
bool within(double price, double reference, double tolerance) {
    // Both bounds are inclusive, so a tolerance of zero accepts only an exact match and a negative
    // one accepts nothing; with a reference of 10 and a tolerance of 0.2, prices from 9.8 to 10.2
    // pass.
    return price <= reference + tolerance && price >= reference - tolerance;
}

}  // namespace

// Two long candles of opposite colours closing at the same price.
int CDLCOUNTERATTACK_Lookback() { return longestPeriod({Equal, BodyLong}) + 1; }

RetCode CDLCOUNTERATTACK(int startIdx, int endIdx, const double* open, const double* high,
                         const double* low, const double* close, int* outBegIdx,
                         int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLCOUNTERATTACK_Lookback());
    // Each average is taken at the offset of the candle it is later compared with: 1 for the first
    // candle and 0 for the second, so each body is judged against its own reference.
    auto longFirst = scan.average<BodyLong>(1);
    auto longSecond = scan.average<BodyLong>(0);
    // The closing tolerance comes from the first candle only, since the second close is measured
    // against the first.
    auto equalFirst = scan.average<Equal>(1);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(1), second = w.ago(0);
            // Opposite colours are tested by negating one colour value; both bodies must be
            // strictly longer than their averages, and the closes must agree within the first
            // candle's tolerance.
            const bool matches = first.color() == -second.color() &&
                                 first.body() > longFirst.value() &&
                                 second.body() > longSecond.value() &&
                                 within(second.close, first.close, equalFirst.value());
            // The output is 100 times the second candle's colour value, so its sign follows that
            // candle.
            return matches ? 100 * second.color() : kNone;
        },
        longFirst, longSecond, equalFirst);
}

// Two candles of opposite colours opening at the same price, the second a
// long belt hold (opening on its extreme).
int CDLSEPARATINGLINES_Lookback() {
    // One bar is added to the longest average period because the first candle lies one bar before
    // the current one.
    return longestPeriod({ShadowVeryShort, BodyLong, Equal}) + 1;
}

RetCode CDLSEPARATINGLINES(int startIdx, int endIdx, const double* open, const double* high,
                           const double* low, const double* close, int* outBegIdx,
                           int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLSEPARATINGLINES_Lookback());
    auto longSecond = scan.average<BodyLong>(0);
    auto veryShortSecond = scan.average<ShadowVeryShort>(0);
    auto equalFirst = scan.average<Equal>(1);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(1), second = w.ago(0);
            // A white candle opens at the bottom of its body, so its lower shadow is tested; a
            // black one opens at the top, so its upper shadow is tested. This is the same
            // expression the belt hold scan uses.
            const bool opensOnExtreme =
                (second.isWhite() && second.lowerShadow() < veryShortSecond.value()) ||
                (second.isBlack() && second.upperShadow() < veryShortSecond.value());
            // Only the second candle needs a long body; the first is constrained by its colour and
            // its open alone.
            const bool matches = first.color() == -second.color() &&
                                 within(second.open, first.open, equalFirst.value()) &&
                                 second.body() > longSecond.value() && opensOnExtreme;
            return matches ? 100 * second.color() : kNone;
        },
        longSecond, veryShortSecond, equalFirst);
}

// Two black candles closing at the same price.
int CDLMATCHINGLOW_Lookback() { return longestPeriod({Equal}) + 1; }

RetCode CDLMATCHINGLOW(int startIdx, int endIdx, const double* open, const double* high,
                       const double* low, const double* close, int* outBegIdx,
                       int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLMATCHINGLOW_Lookback());
    auto equalFirst = scan.average<Equal>(1);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(1), second = w.ago(0);
            // No body length or shadow is checked here: two black candles whose closes agree
            // within the first candle's tolerance are enough, and a match always gives kBullish.
            const bool matches = first.isBlack() && second.isBlack() &&
                                 within(second.close, first.close, equalFirst.value());
            return matches ? kBullish : kNone;
        },
        equalFirst);
}

// Black, white trading above the black's close, then black closing where
// the first did.
int CDLSTICKSANDWICH_Lookback() { return longestPeriod({Equal}) + 2; }

RetCode CDLSTICKSANDWICH(int startIdx, int endIdx, const double* open, const double* high,
                         const double* low, const double* close, int* outBegIdx,
                         int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLSTICKSANDWICH_Lookback());
    // The tolerance is taken at offset 2, the first of the three candles, because the third close
    // is compared with the first close.
    auto equalFirst = scan.average<Equal>(2);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(2), second = w.ago(1), third = w.ago(0);
            // The white candle's low must lie strictly above the first close, so its whole range
            // stays above it.
            const bool matches = first.isBlack() && second.isWhite() && third.isBlack() &&
                                 second.low > first.close &&
                                 within(third.close, first.close, equalFirst.value());
            return matches ? kBullish : kNone;
        },
        equalFirst);
}

}  // namespace ta
