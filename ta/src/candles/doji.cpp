// Single dojis: candles whose open and close (almost) coincide, told apart
// by their shadows.
#include "candles/candle_kit.h"

namespace ta {

using namespace candles;

namespace {

// Chooses, at compile time, which shadow scanOneSidedDoji treats as the long one. Lower gives the
// dragonfly test and Upper gives the gravestone test.
enum class LongShadow { Lower, Upper };

// Doji whose shadow on the `kLongSide` is more than very short while the
// other one is (almost) nothing. The body test comes first and alone: it is
// rarely true, and everything else is only worked out when it is.
template <LongShadow kLongSide>
RetCode scanOneSidedDoji(const PatternCall& call, int lookback) {
    PatternScan scan(call, lookback);
    // Each average is read at offset 0, the current bar, and is listed again after the lambda
    // passed to run. The kinds averaged here must stay in step with the list that the calling
    // Lookback function passes to longestPeriod.
    auto doji = scan.average<BodyDoji>(0);
    auto veryShortShadow = scan.average<ShadowVeryShort>(0);
    return scan.run(
        [&](const Window& w) {
            const Candle c = w.ago(0);
            // Written as a negated <= so that a NaN body or NaN average fails the test. Such a bar
            // returns kNone at once, before any shadow is worked out.
            if (!(c.body() <= doji.value())) return kNone;
            // kLongSide is a template constant, so this flag and the two shadow selections below
            // are fixed for each instantiation.
            const bool lowerIsLong = kLongSide == LongShadow::Lower;
            const double longShadow = lowerIsLong ? c.lowerShadow() : c.upperShadow();
            const double shortShadow = lowerIsLong ? c.upperShadow() : c.lowerShadow();
            const double veryShort = veryShortShadow.value();
            // Both comparisons are strict and share one threshold. With a very-short average of
            // 0.2, shadows of 0.1 and 0.5 give kBullish, but a long shadow of exactly 0.2 gives
            // kNone.
            return shortShadow < veryShort && longShadow > veryShort ? kBullish : kNone;
        },
        doji, veryShortShadow);
}

}  // namespace

// CDLDOJI averages only BodyDoji, so only that period sets how many bars come before the first
// output.
int CDLDOJI_Lookback() { return longestPeriod({BodyDoji}); }

RetCode CDLDOJI(int startIdx, int endIdx, const double* open, const double* high,
                const double* low, const double* close, int* outBegIdx, int* outNBElement,
                int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLDOJI_Lookback());
    auto doji = scan.average<BodyDoji>(0);
    return scan.run(
        [&](const Window& w) {
            // Any candle whose body is at or below the doji average matches, whatever its colour
            // or shadows, and every match is reported as kBullish.
            return w.ago(0).body() <= doji.value() ? kBullish : kNone;
        },
        doji);
}

// Doji with a long lower shadow and (almost) no upper one.
int CDLDRAGONFLYDOJI_Lookback() { return longestPeriod({BodyDoji, ShadowVeryShort}); }

RetCode CDLDRAGONFLYDOJI(int startIdx, int endIdx, const double* open, const double* high,
                         const double* low, const double* close, int* outBegIdx,
                         int* outNBElement, int* outInteger) {
    // Dragonfly and gravestone share one scan and the same Lookback list. Only the template
    // argument choosing the long side differs.
    return scanOneSidedDoji<LongShadow::Lower>(
        {startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement, outInteger},
        CDLDRAGONFLYDOJI_Lookback());
}

// Doji with a long upper shadow and (almost) no lower one.
int CDLGRAVESTONEDOJI_Lookback() { return longestPeriod({BodyDoji, ShadowVeryShort}); }

RetCode CDLGRAVESTONEDOJI(int startIdx, int endIdx, const double* open, const double* high,
                          const double* low, const double* close, int* outBegIdx,
                          int* outNBElement, int* outInteger) {
    return scanOneSidedDoji<LongShadow::Upper>(
        {startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement, outInteger},
        CDLGRAVESTONEDOJI_Lookback());
}

// Doji with at least one long shadow.
int CDLLONGLEGGEDDOJI_Lookback() { return longestPeriod({BodyDoji, ShadowLong}); }

RetCode CDLLONGLEGGEDDOJI(int startIdx, int endIdx, const double* open, const double* high,
                          const double* low, const double* close, int* outBegIdx,
                          int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLLONGLEGGEDDOJI_Lookback());
    auto doji = scan.average<BodyDoji>(0);
    auto longShadow = scan.average<ShadowLong>(0);
    return scan.run(
        [&](const Window& w) {
            const Candle c = w.ago(0);
            // One long shadow on either side is enough here, whereas CDLRICKSHAWMAN below requires
            // both.
            const bool matches = c.body() <= doji.value() &&
                                 (c.lowerShadow() > longShadow.value() ||
                                  c.upperShadow() > longShadow.value());
            return matches ? kBullish : kNone;
        },
        doji, longShadow);
}

// Long-legged doji whose body sits near the middle of its range.
int CDLRICKSHAWMAN_Lookback() { return longestPeriod({BodyDoji, ShadowLong, Near}); }

RetCode CDLRICKSHAWMAN(int startIdx, int endIdx, const double* open, const double* high,
                       const double* low, const double* close, int* outBegIdx,
                       int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLRICKSHAWMAN_Lookback());
    auto doji = scan.average<BodyDoji>(0);
    auto longShadow = scan.average<ShadowLong>(0);
    auto near = scan.average<Near>(0);
    return scan.run(
        [&](const Window& w) {
            const Candle c = w.ago(0);
            // The midpoint of the high-low range: a low of 10 and a high of 14 give 12.
            const double middle = c.low + c.highLowRange() / 2;
            // The last two tests ask the body to overlap the band middle ± near, not to sit inside
            // it. With middle 12 and near 0.3, bodies from 11.9 to 12.0 or from 12.2 to 12.6 pass,
            // but one from 12.4 to 12.6 fails.
            const bool matches = c.body() <= doji.value() &&
                                 c.lowerShadow() > longShadow.value() &&
                                 c.upperShadow() > longShadow.value() &&
                                 c.bodyBottom() <= middle + near.value() &&
                                 c.bodyTop() >= middle - near.value();
            return matches ? kBullish : kNone;
        },
        doji, longShadow, near);
}

// Dragonfly doji whose lower shadow is very long.
int CDLTAKURI_Lookback() { return longestPeriod({BodyDoji, ShadowVeryShort, ShadowVeryLong}); }

RetCode CDLTAKURI(int startIdx, int endIdx, const double* open, const double* high,
                  const double* low, const double* close, int* outBegIdx, int* outNBElement,
                  int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLTAKURI_Lookback());
    auto doji = scan.average<BodyDoji>(0);
    auto veryShortShadow = scan.average<ShadowVeryShort>(0);
    auto veryLongShadow = scan.average<ShadowVeryLong>(0);
    return scan.run(
        [&](const Window& w) {
            const Candle c = w.ago(0);
            // Unlike the dragonfly test, the lower shadow is compared with the very-long average
            // rather than the very-short one. The upper shadow must still be strictly below the
            // very-short average.
            const bool matches = c.body() <= doji.value() &&
                                 c.upperShadow() < veryShortShadow.value() &&
                                 c.lowerShadow() > veryLongShadow.value();
            return matches ? kBullish : kNone;
        },
        doji, veryShortShadow, veryLongShadow);
}

}  // namespace ta
