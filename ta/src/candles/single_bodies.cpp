// Single candles judged by body length and shadows; each points the way of
// its own colour.
#include "candles/candle_kit.h"

namespace ta {

using namespace candles;

// Long body opening on its extreme: a white one with (almost) no lower
// shadow, a black one with (almost) no upper shadow.
int CDLBELTHOLD_Lookback() { return longestPeriod({BodyLong, ShadowVeryShort}); }

RetCode CDLBELTHOLD(int startIdx, int endIdx, const double* open, const double* high,
                    const double* low, const double* close, int* outBegIdx,
                    int* outNBElement, int* outInteger) {
    // The lookback is just the longest average period, with no extra bar, because only the current
    // candle is examined.
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLBELTHOLD_Lookback());
    // Both averages are taken at offset 0, the candle being judged.
    auto longBody = scan.average<BodyLong>(0);
    auto veryShortShadow = scan.average<ShadowVeryShort>(0);
    return scan.run(
        [&](const Window& w) {
            const Candle c = w.ago(0);
            // Opening on its extreme means the shadow on the open side is almost absent: below the
            // body for a white candle, above it for a black one. The shadow on the close side is
            // not limited.
            const bool opensOnExtreme =
                (c.isWhite() && c.lowerShadow() < veryShortShadow.value()) ||
                (c.isBlack() && c.upperShadow() < veryShortShadow.value());
            // Both the body test and the shadow test are strict, so a body exactly equal to the
            // average does not count; the output is 100 times the candle's colour value.
            return c.body() > longBody.value() && opensOnExtreme ? 100 * c.color() : kNone;
        },
        longBody, veryShortShadow);
}

// Long body closing on its extreme: a white one with (almost) no upper
// shadow, a black one with (almost) no lower shadow.
int CDLCLOSINGMARUBOZU_Lookback() { return longestPeriod({BodyLong, ShadowVeryShort}); }

RetCode CDLCLOSINGMARUBOZU(int startIdx, int endIdx, const double* open, const double* high,
                           const double* low, const double* close, int* outBegIdx,
                           int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLCLOSINGMARUBOZU_Lookback());
    auto longBody = scan.average<BodyLong>(0);
    auto veryShortShadow = scan.average<ShadowVeryShort>(0);
    // The averages and lookback are the same as for the belt hold; only which shadow is tested
    // differs.
    return scan.run(
        [&](const Window& w) {
            const Candle c = w.ago(0);
            // This mirrors the belt hold test: the shadow on the close side must be very short,
            // above the body for a white candle and below it for a black one.
            const bool closesOnExtreme =
                (c.isWhite() && c.upperShadow() < veryShortShadow.value()) ||
                (c.isBlack() && c.lowerShadow() < veryShortShadow.value());
            return c.body() > longBody.value() && closesOnExtreme ? 100 * c.color() : kNone;
        },
        longBody, veryShortShadow);
}

// Long body with (almost) no shadow at either end.
int CDLMARUBOZU_Lookback() { return longestPeriod({BodyLong, ShadowVeryShort}); }

RetCode CDLMARUBOZU(int startIdx, int endIdx, const double* open, const double* high,
                    const double* low, const double* close, int* outBegIdx,
                    int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLMARUBOZU_Lookback());
    // Averages are again at offset 0, and the lookback covers the longer of the two periods.
    auto longBody = scan.average<BodyLong>(0);
    auto veryShortShadow = scan.average<ShadowVeryShort>(0);
    return scan.run(
        [&](const Window& w) {
            const Candle c = w.ago(0);
            // Unlike the belt hold and the closing marubozu, both shadows are limited here,
            // whatever the colour.
            const bool matches = c.body() > longBody.value() &&
                                 c.upperShadow() < veryShortShadow.value() &&
                                 c.lowerShadow() < veryShortShadow.value();
            return matches ? 100 * c.color() : kNone;
        },
        longBody, veryShortShadow);
}

// Long body with short shadows.
int CDLLONGLINE_Lookback() { return longestPeriod({BodyLong, ShadowShort}); }

RetCode CDLLONGLINE(int startIdx, int endIdx, const double* open, const double* high,
                    const double* low, const double* close, int* outBegIdx,
                    int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLLONGLINE_Lookback());
    auto longBody = scan.average<BodyLong>(0);
    auto shortShadow = scan.average<ShadowShort>(0);
    return scan.run(
        [&](const Window& w) {
            const Candle c = w.ago(0);
            // This has the same shape as the marubozu test, with the short shadow average as the
            // limit. For a long average of 1.0 and a short shadow average of 0.2, a body of 1.2
            // with shadows of 0.1 and 0.15 matches, while a shadow of exactly 0.2 fails.
            const bool matches = c.body() > longBody.value() &&
                                 c.upperShadow() < shortShadow.value() &&
                                 c.lowerShadow() < shortShadow.value();
            return matches ? 100 * c.color() : kNone;
        },
        longBody, shortShadow);
}

// Short body with short shadows.
int CDLSHORTLINE_Lookback() { return longestPeriod({BodyShort, ShadowShort}); }

RetCode CDLSHORTLINE(int startIdx, int endIdx, const double* open, const double* high,
                     const double* low, const double* close, int* outBegIdx,
                     int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLSHORTLINE_Lookback());
    auto shortBody = scan.average<BodyShort>(0);
    auto shortShadow = scan.average<ShadowShort>(0);
    return scan.run(
        [&](const Window& w) {
            const Candle c = w.ago(0);
            // The body and both shadows must each be strictly below their averages.
            const bool matches = c.body() < shortBody.value() &&
                                 c.upperShadow() < shortShadow.value() &&
                                 c.lowerShadow() < shortShadow.value();
            return matches ? 100 * c.color() : kNone;
        },
        shortBody, shortShadow);
}

// Short body with both shadows longer than the body.
int CDLSPINNINGTOP_Lookback() { return longestPeriod({BodyShort}); }

RetCode CDLSPINNINGTOP(int startIdx, int endIdx, const double* open, const double* high,
                       const double* low, const double* close, int* outBegIdx,
                       int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLSPINNINGTOP_Lookback());
    // Only the body has an average; the shadows are compared with the body itself.
    auto shortBody = scan.average<BodyShort>(0);
    return scan.run(
        [&](const Window& w) {
            const Candle c = w.ago(0);
            // Both shadows must exceed this candle's own body. A body of 0.2 with shadows of 0.3
            // and 0.5 qualifies if 0.2 is below the short average, while an upper shadow of 0.15
            // would fail.
            const bool matches = c.body() < shortBody.value() &&
                                 c.upperShadow() > c.body() && c.lowerShadow() > c.body();
            return matches ? 100 * c.color() : kNone;
        },
        shortBody);
}

// Short body with both shadows very long.
int CDLHIGHWAVE_Lookback() { return longestPeriod({BodyShort, ShadowVeryLong}); }

RetCode CDLHIGHWAVE(int startIdx, int endIdx, const double* open, const double* high,
                    const double* low, const double* close, int* outBegIdx,
                    int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLHIGHWAVE_Lookback());
    auto shortBody = scan.average<BodyShort>(0);
    auto veryLongShadow = scan.average<ShadowVeryLong>(0);
    return scan.run(
        [&](const Window& w) {
            const Candle c = w.ago(0);
            // Each shadow must exceed the very long shadow average on its own, not merely the body
            // as in the spinning top test.
            const bool matches = c.body() < shortBody.value() &&
                                 c.upperShadow() > veryLongShadow.value() &&
                                 c.lowerShadow() > veryLongShadow.value();
            return matches ? 100 * c.color() : kNone;
        },
        shortBody, veryLongShadow);
}

}  // namespace ta
