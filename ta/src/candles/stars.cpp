// Stars: a small body (or doji) standing apart, by a body gap, from the long
// candle before it.
#include "candles/candle_kit.h"

namespace ta {

using namespace candles;

namespace {

constexpr double kStarPenetration = 0.3;

enum class Turn { Up, Down };

// Morning (Turn::Up) and evening (Turn::Down) stars: a long candle against
// the turn, a star gapping away from it in the same direction, then a
// candle of the turn's colour, longer than short, closing deep enough into
// the first body (`penetration` of it). `kStar` decides what counts as the
// star's small body.
template <Setting kStar>
RetCode threeCandleStar(const PatternCall& call, double penetration, Turn turn, int lookback) {
    PatternScan scan(call, lookback);
    const double depth = scan.penetration(penetration, kStarPenetration);
    auto longFirst = scan.average<BodyLong>(2);
    auto smallStar = scan.average<kStar>(1);
    auto notShortThird = scan.average<BodyShort>(0);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(2), middle = w.ago(1), third = w.ago(0);
            const bool shapes = first.body() > longFirst.value() &&
                                middle.body() <= smallStar.value() &&
                                third.body() > notShortThird.value();
            if (!shapes) return kNone;
            if (turn == Turn::Up) {
                const bool matches = first.isBlack() && bodyGapDown(middle, first) &&
                                     third.isWhite() &&
                                     third.close > first.close + first.body() * depth;
                return matches ? kBullish : kNone;
            }
            const bool matches = first.isWhite() && bodyGapUp(middle, first) &&
                                 third.isBlack() &&
                                 third.close < first.close - first.body() * depth;
            return matches ? kBearish : kNone;
        },
        longFirst, smallStar, notShortThird);
}

constexpr int kStarLookback = longestPeriod({BodyShort, BodyLong}) + 2;
constexpr int kDojiStarLookback = longestPeriod({BodyDoji, BodyLong, BodyShort}) + 2;

}  // namespace

int CDLMORNINGSTAR_Lookback(double penetration) {
    return lookbackWithPenetration(penetration, kStarLookback);
}

RetCode CDLMORNINGSTAR(int startIdx, int endIdx, const double* open, const double* high,
                       const double* low, const double* close, double penetration,
                       int* outBegIdx, int* outNBElement, int* outInteger) {
    return threeCandleStar<BodyShort>(
        {startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement, outInteger},
        penetration, Turn::Up, kStarLookback);
}

int CDLEVENINGSTAR_Lookback(double penetration) {
    return lookbackWithPenetration(penetration, kStarLookback);
}

RetCode CDLEVENINGSTAR(int startIdx, int endIdx, const double* open, const double* high,
                       const double* low, const double* close, double penetration,
                       int* outBegIdx, int* outNBElement, int* outInteger) {
    return threeCandleStar<BodyShort>(
        {startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement, outInteger},
        penetration, Turn::Down, kStarLookback);
}

int CDLMORNINGDOJISTAR_Lookback(double penetration) {
    return lookbackWithPenetration(penetration, kDojiStarLookback);
}

RetCode CDLMORNINGDOJISTAR(int startIdx, int endIdx, const double* open, const double* high,
                           const double* low, const double* close, double penetration,
                           int* outBegIdx, int* outNBElement, int* outInteger) {
    return threeCandleStar<BodyDoji>(
        {startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement, outInteger},
        penetration, Turn::Up, kDojiStarLookback);
}

int CDLEVENINGDOJISTAR_Lookback(double penetration) {
    return lookbackWithPenetration(penetration, kDojiStarLookback);
}

RetCode CDLEVENINGDOJISTAR(int startIdx, int endIdx, const double* open, const double* high,
                           const double* low, const double* close, double penetration,
                           int* outBegIdx, int* outNBElement, int* outInteger) {
    return threeCandleStar<BodyDoji>(
        {startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement, outInteger},
        penetration, Turn::Down, kDojiStarLookback);
}

// A doji star whose whole range, shadows included, gaps away from the long
// first candle and from the third, which turns back deep into the first body.
int CDLABANDONEDBABY_Lookback(double penetration) {
    return lookbackWithPenetration(penetration, kDojiStarLookback);
}

RetCode CDLABANDONEDBABY(int startIdx, int endIdx, const double* open, const double* high,
                         const double* low, const double* close, double penetration,
                         int* outBegIdx, int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     kDojiStarLookback);
    const double depth = scan.penetration(penetration, kStarPenetration);
    auto longFirst = scan.average<BodyLong>(2);
    auto dojiMiddle = scan.average<BodyDoji>(1);
    auto notShortThird = scan.average<BodyShort>(0);
    return scan.run(
        [&](const Window& w) {
            // A baby gapping away from both neighbours is rare: the shapes
            // and their averages are only looked at when it does.
            const Candle first = w.ago(2), baby = w.ago(1), third = w.ago(0);
            const bool topGaps = gapUp(baby, first) && gapDown(third, baby);
            const bool bottomGaps = gapDown(baby, first) && gapUp(third, baby);
            if (!topGaps && !bottomGaps) return kNone;
            const bool shapes = first.body() > longFirst.value() &&
                                baby.body() <= dojiMiddle.value() &&
                                third.body() > notShortThird.value();
            const bool top = topGaps && first.isWhite() && third.isBlack() &&
                             third.close < first.close - first.body() * depth;
            const bool bottom = bottomGaps && first.isBlack() && third.isWhite() &&
                                third.close > first.close + first.body() * depth;
            return shapes && (top || bottom) ? 100 * third.color() : kNone;
        },
        longFirst, dojiMiddle, notShortThird);
}

// A long candle followed by a doji star: reversal against the long candle.
int CDLDOJISTAR_Lookback() { return longestPeriod({BodyDoji, BodyLong}) + 1; }

RetCode CDLDOJISTAR(int startIdx, int endIdx, const double* open, const double* high,
                    const double* low, const double* close, int* outBegIdx,
                    int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLDOJISTAR_Lookback());
    auto longFirst = scan.average<BodyLong>(1);
    auto dojiSecond = scan.average<BodyDoji>(0);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(1), star = w.ago(0);
            const bool gapsAway = (first.isWhite() && bodyGapUp(star, first)) ||
                                  (first.isBlack() && bodyGapDown(star, first));
            const bool matches = first.body() > longFirst.value() &&
                                 star.body() <= dojiSecond.value() && gapsAway;
            return matches ? -100 * first.color() : kNone;
        },
        longFirst, dojiSecond);
}

// Three dojis, the middle one a star above (top) or below (bottom) the
// other two. All three are judged against the average before the first.
int CDLTRISTAR_Lookback() { return longestPeriod({BodyDoji}) + 2; }

RetCode CDLTRISTAR(int startIdx, int endIdx, const double* open, const double* high,
                   const double* low, const double* close, int* outBegIdx,
                   int* outNBElement, int* outInteger) {
    PatternScan scan({startIdx, endIdx, open, high, low, close, outBegIdx, outNBElement,
                      outInteger},
                     CDLTRISTAR_Lookback());
    auto doji = scan.average<BodyDoji>(2);
    return scan.run(
        [&](const Window& w) {
            const Candle first = w.ago(2), middle = w.ago(1), third = w.ago(0);
            const double dojiLimit = doji.value();
            if (!(first.body() <= dojiLimit && middle.body() <= dojiLimit &&
                  third.body() <= dojiLimit))
                return kNone;
            if (bodyGapUp(middle, first) && third.bodyTop() < middle.bodyTop())
                return kBearish;
            if (bodyGapDown(middle, first) && third.bodyBottom() > middle.bodyBottom())
                return kBullish;
            return kNone;
        },
        doji);
}

}  // namespace ta
