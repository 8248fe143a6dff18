// A candle that opens beyond the previous long candle's range and then
// closes back toward, onto or into its body: the depth it reaches names it.
#include "candles/candle_kit.h"

namespace ta {

using namespace candles;

namespace {

constexpr double kDarkCloudPenetration = 0.5;

// The common start of the bearish-continuation lines (on-neck, in-neck,
// thrusting): a long black candle, then a white one opening below its low.
bool whiteOpensBelowLongBlack(const Candle& first, const Candle& second, double longLimit) {
    return first.isBlack() && first.body() > longLimit && second.isWhite() &&
           second.open < first.low;
}

}  // namespace

// Long black, then a long white opening below its low and closing above the
// middle of its body but below its open.
int CDLPIERCING_Lookback() { return longestPeriod({BodyLong}) + 1; }

RetCode CDLPIERCING(int startIdx, int endIdx, const double* open, const double* high,
                    const double* low, const double* close, int* outBegIdx,
                    int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLPIERCING_Lookback());
    auto longFirst = scan.average<BodyLong>(1);
    auto longSecond = scan.average<BodyLong>(0);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(1), second = w.ago(0);
            const bool matches = first.isBlack() && first.body() > longFirst.value() &&
                                 second.isWhite() && second.body() > longSecond.value() &&
                                 second.open < first.low && second.close < first.open &&
                                 second.close > first.close + first.body() * 0.5;
            return matches ? kBullish : kNone;
        },
        longFirst, longSecond);
}

// Long white, then a black opening above its high and closing inside its
// body, deeper than `penetration` of it.
int CDLDARKCLOUDCOVER_Lookback(double penetration) {
    return lookbackWithPenetration(penetration, longestPeriod({BodyLong}) + 1);
}

RetCode CDLDARKCLOUDCOVER(int startIdx, int endIdx, const double* open, const double* high,
                          const double* low, const double* close, double penetration,
                          int* outBegIdx, int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     longestPeriod({BodyLong}) + 1);
    const double depth = scan.penetration(penetration, kDarkCloudPenetration);
    auto longFirst = scan.average<BodyLong>(1);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(1), second = w.ago(0);
            const bool matches = first.isWhite() && first.body() > longFirst.value() &&
                                 second.isBlack() && second.open > first.high &&
                                 second.close > first.open &&
                                 second.close < first.close - first.body() * depth;
            return matches ? kBearish : kNone;
        },
        longFirst);
}

// ... the white closes at (or very near) the black candle's low.
int CDLONNECK_Lookback() { return longestPeriod({Equal, BodyLong}) + 1; }

RetCode CDLONNECK(int startIdx, int endIdx, const double* open, const double* high,
                  const double* low, const double* close, int* outBegIdx, int* outNBElement,
                  int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLONNECK_Lookback());
    auto longFirst = scan.average<BodyLong>(1);
    auto equalFirst = scan.average<Equal>(1);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(1), second = w.ago(0);
            const bool matches = whiteOpensBelowLongBlack(first, second, longFirst.value()) &&
                                 second.close <= first.low + equalFirst.value() &&
                                 second.close >= first.low - equalFirst.value();
            return matches ? kBearish : kNone;
        },
        longFirst, equalFirst);
}

// ... the white closes at or just above the black candle's close.
int CDLINNECK_Lookback() { return longestPeriod({Equal, BodyLong}) + 1; }

RetCode CDLINNECK(int startIdx, int endIdx, const double* open, const double* high,
                  const double* low, const double* close, int* outBegIdx, int* outNBElement,
                  int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLINNECK_Lookback());
    auto longFirst = scan.average<BodyLong>(1);
    auto equalFirst = scan.average<Equal>(1);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(1), second = w.ago(0);
            const bool matches = whiteOpensBelowLongBlack(first, second, longFirst.value()) &&
                                 second.close <= first.close + equalFirst.value() &&
                                 second.close >= first.close;
            return matches ? kBearish : kNone;
        },
        longFirst, equalFirst);
}

// ... the white closes clearly above the black candle's close, but not above
// the middle of its body.
int CDLTHRUSTING_Lookback() { return longestPeriod({Equal, BodyLong}) + 1; }

RetCode CDLTHRUSTING(int startIdx, int endIdx, const double* open, const double* high,
                     const double* low, const double* close, int* outBegIdx,
                     int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLTHRUSTING_Lookback());
    auto longFirst = scan.average<BodyLong>(1);
    auto equalFirst = scan.average<Equal>(1);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(1), second = w.ago(0);
            const bool matches = whiteOpensBelowLongBlack(first, second, longFirst.value()) &&
                                 second.close > first.close + equalFirst.value() &&
                                 second.close <= first.close + first.body() * 0.5;
            return matches ? kBearish : kNone;
        },
        longFirst, equalFirst);
}

}  // namespace ta
