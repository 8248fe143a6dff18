// Hand-made candle sequences for every candlestick pattern: for each, a
// sequence that must be recognised and a near miss that must not.
//
// Every sequence is meant to follow kQuietCandles identical quiet candles
// (white, body 1, range 2, shadows 0.5), so the trailing averages the
// patterns judge by are easy to reason about: a long body is longer than
// about 1, a doji body is below about 0.2, "near" is about 0.4 and "equal"
// about 0.1.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "ta/candles.h"

namespace ta::candle_fixtures {

// One candle, with fields in the {open, high, low, close} order that the brace lists in
// kQuietCandle and kCases rely on for aggregate initialisation.
struct Bar {
    double open;
    double high;
    double low;
    double close;
};

using PatternFunction = RetCode (*)(int, int, const double*, const double*, const double*,
                                    const double*, int*, int*, int*);
using PenetrationFunction = RetCode (*)(int, int, const double*, const double*,
                                        const double*, const double*, double, int*, int*,
                                        int*);

// The library's marker for "use the default value".
constexpr double kDefaultMarker = -4e37;

// Adapts a penetration pattern to PatternFunction by inserting kDefaultMarker, so every case in
// kCases can hold a single pointer type. Each instantiation is a separate function bound at
// compile time to its pattern; PATTERN_WITH_PENETRATION produces them.
template <PenetrationFunction function>
RetCode withDefaultPenetration(int startIdx, int endIdx, const double* open,
                               const double* high, const double* low, const double* close,
                               int* outBegIdx, int* outNBElement, int* outInteger) {
    // The arguments pass through in order, with the marker placed between the close series and
    // outBegIdx, where the penetration goes.
    return function(startIdx, endIdx, open, high, low, close, kDefaultMarker, outBegIdx,
                    outNBElement, outInteger);
}

// One hand-made sequence and the verdict expected on its last candle. Cases come in pairs, one
// that shows the pattern and a near miss that does not, and only the cases with a non-zero
// expected value are spliced into the random series of calls_test.cpp.
struct FixtureCase {
    std::string name;  // pattern and what the sequence shows
    // Either the library function itself or its withDefaultPenetration wrapper.
    PatternFunction pattern;
    std::vector<Bar> candles;  // the pattern's candles; the last one is judged
    // The values used are 100 and -100 for a bullish or bearish signal, 200 for a confirmed
    // hikkake, and 0 for a near miss.
    int expected;              // output on the last candle
};

// Test output names a case rather than dumping its bytes.
inline void PrintTo(const FixtureCase& fixture, std::ostream* out) { *out << fixture.name; }

// Fifteen identical candles, so a trailing window of up to fifteen bars ending before a sequence's
// first candle sees only quiet candles. In a sequence of several candles, a later candle's window
// also takes in the earlier candles of the sequence.
constexpr int kQuietCandles = 15;
// Opens at 100 and closes at 101, so it is white with body 1. Its range is 101.5 - 99.5 = 2, and
// each shadow is 0.5. The one-candle cases are read against it: the bearish engulfing candle opens
// at 101.5 and closes at 99.5, around this body of 100 to 101, while the hanging man's body of
// 101.6 to 101.8 sits above its 101.5 high.
constexpr Bar kQuietCandle{100.0, 101.5, 99.5, 101.0};

// Both macros yield a PatternFunction, directly or through the wrapper. They are undefined right
// after kCases, so they do not reach files that include this header.
#define PATTERN(NAME) &ta::NAME
#define PATTERN_WITH_PENETRATION(NAME) &withDefaultPenetration<&ta::NAME>

// Candles below are {open, high, low, close}.
inline const FixtureCase kCases[] = {
    // Two crows: long white, black gapping up, black closing into the white.
    {"TwoCrows", PATTERN(CDL2CROWS),
     {{100, 105.1, 99.9, 105}, {107, 107.1, 105.9, 106}, {106.5, 106.6, 101.9, 102}}, -100},
    {"TwoCrowsClosingBelowTheWhite", PATTERN(CDL2CROWS),
     {{100, 105.1, 99.9, 105}, {107, 107.1, 105.9, 106}, {106.5, 106.6, 99.4, 99.5}}, 0},

    // Three black crows after a white candle.
    {"ThreeBlackCrows", PATTERN(CDL3BLACKCROWS),
     {{100, 105.5, 99.8, 105}, {104.5, 104.6, 101.95, 102}, {103, 103.1, 99.95, 100},
      {101, 101.1, 97.95, 98}},
     -100},
    {"ThreeBlackCrowsWithLongLowerShadow", PATTERN(CDL3BLACKCROWS),
     {{100, 105.5, 99.8, 105}, {104.5, 104.6, 101.95, 102}, {103, 103.1, 99.95, 100},
      {101, 101.1, 97, 98}},
     0},
    {"IdenticalThreeCrows", PATTERN(CDLIDENTICAL3CROWS),
     {{106, 106.1, 103.95, 104}, {104, 104.1, 101.95, 102}, {102, 102.1, 99.95, 100}}, -100},
    {"IdenticalThreeCrowsOpeningAboveThePreviousClose", PATTERN(CDLIDENTICAL3CROWS),
     {{106, 106.1, 103.95, 104}, {105, 105.1, 101.95, 102}, {102, 102.1, 99.95, 100}}, 0},
    {"UpsideGapTwoCrows", PATTERN(CDLUPSIDEGAP2CROWS),
     {{100, 105.1, 99.9, 105}, {106.5, 106.6, 105.9, 106}, {107, 107.1, 105.4, 105.5}},
     -100},
    {"UpsideGapTwoCrowsClosingTheGap", PATTERN(CDLUPSIDEGAP2CROWS),
     {{100, 105.1, 99.9, 105}, {106.5, 106.6, 105.9, 106}, {107, 107.1, 104.4, 104.5}}, 0},

    // Harami family.
    {"ThreeInsideUp", PATTERN(CDL3INSIDE),
     {{105, 105.1, 99.9, 100}, {101.5, 102.1, 101.4, 102}, {102, 106.1, 101.9, 106}}, 100},
    {"ThreeInsideWithoutConfirmation", PATTERN(CDL3INSIDE),
     {{105, 105.1, 99.9, 100}, {101.5, 102.1, 101.4, 102}, {102, 104.1, 101.9, 104}}, 0},
    {"BearishHarami", PATTERN(CDLHARAMI),
     {{100, 105.1, 99.9, 105}, {103, 103.1, 102.4, 102.5}}, -100},
    {"HaramiPokingOutOfTheBody", PATTERN(CDLHARAMI),
     {{100, 105.1, 99.9, 105}, {105.5, 105.6, 104.9, 105}}, 0},
    {"BearishHaramiCross", PATTERN(CDLHARAMICROSS),
     {{100, 105.1, 99.9, 105}, {102.5, 103, 102, 102.52}}, -100},
    {"HaramiCrossWithoutDoji", PATTERN(CDLHARAMICROSS),
     {{100, 105.1, 99.9, 105}, {102.5, 103.1, 102, 103}}, 0},
    {"HomingPigeon", PATTERN(CDLHOMINGPIGEON),
     {{105, 105.1, 99.9, 100}, {103, 103.1, 101.9, 102}}, 100},
    {"HomingPigeonWithWhiteSecond", PATTERN(CDLHOMINGPIGEON),
     {{105, 105.1, 99.9, 100}, {102, 103.1, 101.9, 103}}, 0},

    // Three line strike: three rising whites wiped out by one black.
    {"ThreeLineStrike", PATTERN(CDL3LINESTRIKE),
     {{100, 102.1, 99.9, 102}, {101, 103.1, 100.9, 103}, {102, 104.1, 101.9, 104},
      {104.5, 104.6, 99.4, 99.5}},
     100},
    {"ThreeLineStrikeFallingShort", PATTERN(CDL3LINESTRIKE),
     {{100, 102.1, 99.9, 102}, {101, 103.1, 100.9, 103}, {102, 104.1, 101.9, 104},
      {104.5, 104.6, 100.4, 100.5}},
     0},

    // Engulfing family.
    {"BearishEngulfing", PATTERN(CDLENGULFING), {{101.5, 101.6, 99.4, 99.5}}, -100},
    {"EngulfingOpeningInsideThePreviousBody", PATTERN(CDLENGULFING),
     {{100.8, 100.9, 99.4, 99.5}}, 0},
    {"ThreeOutsideUp", PATTERN(CDL3OUTSIDE),
     {{102, 102.1, 100.4, 100.5}, {100, 103.1, 99.9, 103}, {103, 104.1, 102.9, 104}}, 100},
    {"ThreeOutsideWithoutConfirmation", PATTERN(CDL3OUTSIDE),
     {{102, 102.1, 100.4, 100.5}, {100, 103.1, 99.9, 103}, {103, 103.1, 102.4, 102.5}}, 0},

    // Bottoms.
    {"ThreeStarsInTheSouth", PATTERN(CDL3STARSINSOUTH),
     {{105, 105.1, 96.5, 101}, {103, 103.1, 99, 101.5}, {101, 101.1, 100.4, 100.5}}, 100},
    {"ThreeStarsInTheSouthEndingWhite", PATTERN(CDL3STARSINSOUTH),
     {{105, 105.1, 96.5, 101}, {103, 103.1, 99, 101.5}, {100.5, 101.1, 100.4, 101}}, 0},
    {"ConcealingBabySwallow", PATTERN(CDLCONCEALBABYSWALL),
     {{106, 106.05, 102.95, 103}, {103, 103.05, 99.95, 100}, {99, 100.5, 97.9, 98},
      {101, 101.1, 96.9, 97}},
     100},
    {"ConcealingBabySwallowNotEngulfingTheLow", PATTERN(CDLCONCEALBABYSWALL),
     {{106, 106.05, 102.95, 103}, {103, 103.05, 99.95, 100}, {99, 100.5, 97.9, 98},
      {101, 101.1, 98, 98.5}},
     0},
    {"LadderBottom", PATTERN(CDLLADDERBOTTOM),
     {{110, 110.1, 107.9, 108}, {108.5, 108.6, 106.4, 106.5}, {107, 107.1, 104.9, 105},
      {105.5, 106.5, 104.4, 104.5}, {105.7, 107.1, 105.6, 107}},
     100},
    {"LadderBottomClosingBelowTheHigh", PATTERN(CDLLADDERBOTTOM),
     {{110, 110.1, 107.9, 108}, {108.5, 108.6, 106.4, 106.5}, {107, 107.1, 104.9, 105},
      {105.5, 106.5, 104.4, 104.5}, {105.7, 106.1, 105.6, 106}},
     0},
    {"UniqueThreeRiver", PATTERN(CDLUNIQUE3RIVER),
     {{105, 105.1, 99.9, 100}, {103, 103.1, 99, 101}, {99.5, 99.9, 99.4, 99.8}}, 100},
    {"UniqueThreeRiverOpeningBelowTheLow", PATTERN(CDLUNIQUE3RIVER),
     {{105, 105.1, 99.9, 100}, {103, 103.1, 99, 101}, {98.8, 99.2, 98.7, 99.1}}, 0},

    // Soldiers and their weaker forms.
    {"ThreeWhiteSoldiers", PATTERN(CDL3WHITESOLDIERS),
     {{100, 103.1, 99.9, 103}, {102, 105.1, 101.9, 105}, {104, 107.1, 103.9, 107}}, 100},
    {"ThreeWhiteSoldiersWithLongUpperShadow", PATTERN(CDL3WHITESOLDIERS),
     {{100, 103.1, 99.9, 103}, {102, 105.1, 101.9, 105}, {104, 108, 103.9, 107}}, 0},
    {"AdvanceBlock", PATTERN(CDLADVANCEBLOCK),
     {{100, 104.1, 99.9, 104}, {103, 106.5, 102.9, 106}, {105.5, 108, 105.4, 107}}, -100},
    {"AdvanceWithoutWeakening", PATTERN(CDLADVANCEBLOCK),
     {{100, 104.1, 99.9, 104}, {103, 106.5, 102.9, 106}, {105.5, 109.1, 105.4, 109}}, 0},
    {"StalledPattern", PATTERN(CDLSTALLEDPATTERN),
     {{100, 104.1, 99.9, 104}, {103, 107.05, 102.9, 107}, {107, 107.5, 106.9, 107.3}}, -100},
    {"StalledPatternWithLongThird", PATTERN(CDLSTALLEDPATTERN),
     {{100, 104.1, 99.9, 104}, {103, 107.05, 102.9, 107}, {107, 110.1, 106.9, 110}}, 0},

    // Single candles judged by body and shadows.
    {"BullishBeltHold", PATTERN(CDLBELTHOLD), {{100, 104.5, 99.95, 104}}, 100},
    {"BearishBeltHold", PATTERN(CDLBELTHOLD), {{104, 104.05, 99.5, 100}}, -100},
    {"BeltHoldWithLowerShadow", PATTERN(CDLBELTHOLD), {{100, 104.5, 99, 104}}, 0},
    {"ClosingMarubozu", PATTERN(CDLCLOSINGMARUBOZU), {{100, 104.05, 99, 104}}, 100},
    {"ClosingMarubozuWithUpperShadow", PATTERN(CDLCLOSINGMARUBOZU), {{100, 105, 99, 104}}, 0},
    {"BlackMarubozu", PATTERN(CDLMARUBOZU), {{104, 104.05, 99.95, 100}}, -100},
    {"MarubozuWithLowerShadow", PATTERN(CDLMARUBOZU), {{104, 104.05, 99.5, 100}}, 0},
    {"LongLine", PATTERN(CDLLONGLINE), {{100, 104.2, 99.8, 104}}, 100},
    {"LongLineWithLongShadow", PATTERN(CDLLONGLINE), {{100, 105, 99.8, 104}}, 0},
    {"ShortLine", PATTERN(CDLSHORTLINE), {{100, 100.7, 99.8, 100.5}}, 100},
    {"ShortLineWithLongShadow", PATTERN(CDLSHORTLINE), {{100, 101.5, 99.8, 100.5}}, 0},
    {"BlackSpinningTop", PATTERN(CDLSPINNINGTOP), {{100, 100.6, 99.2, 99.7}}, -100},
    {"SpinningTopWithShortLowerShadow", PATTERN(CDLSPINNINGTOP), {{100, 100.6, 99.6, 99.7}},
     0},
    {"HighWave", PATTERN(CDLHIGHWAVE), {{100, 101.5, 99, 100.3}}, 100},
    {"HighWaveWithShortUpperShadow", PATTERN(CDLHIGHWAVE), {{100, 100.4, 99, 100.3}}, 0},

    // Dojis.
    {"Doji", PATTERN(CDLDOJI), {{100, 101, 99, 100.05}}, 100},
    {"NotDoji", PATTERN(CDLDOJI), {{100, 101, 99, 100.5}}, 0},
    {"DragonflyDoji", PATTERN(CDLDRAGONFLYDOJI), {{100, 100.05, 98, 100.02}}, 100},
    {"DragonflyDojiWithUpperShadow", PATTERN(CDLDRAGONFLYDOJI), {{100, 101, 98, 100.02}}, 0},
    {"GravestoneDoji", PATTERN(CDLGRAVESTONEDOJI), {{100, 102, 99.98, 100.02}}, 100},
    {"GravestoneDojiWithLowerShadow", PATTERN(CDLGRAVESTONEDOJI), {{100, 102, 99, 100.02}},
     0},
    {"LongLeggedDoji", PATTERN(CDLLONGLEGGEDDOJI), {{100, 101, 99, 100.05}}, 100},
    {"DojiWithoutShadows", PATTERN(CDLLONGLEGGEDDOJI), {{100, 100.05, 100, 100.05}}, 0},
    {"RickshawMan", PATTERN(CDLRICKSHAWMAN), {{100, 101, 99, 100.05}}, 100},
    {"DojiAtTheTopOfItsRange", PATTERN(CDLRICKSHAWMAN), {{100.9, 101, 99, 100.95}}, 0},
    {"Takuri", PATTERN(CDLTAKURI), {{100, 100.05, 97, 100.02}}, 100},
    {"TakuriWithUpperShadow", PATTERN(CDLTAKURI), {{100, 101, 97, 100.02}}, 0},

    // Hammers and stars of one candle, read against the quiet candle before.
    {"Hammer", PATTERN(CDLHAMMER), {{99.6, 99.85, 99, 99.8}}, 100},
    {"HammerAboveThePreviousLow", PATTERN(CDLHAMMER), {{101.6, 101.85, 101, 101.8}}, 0},
    {"HangingMan", PATTERN(CDLHANGINGMAN), {{101.6, 101.85, 101, 101.8}}, -100},
    {"HangingManBelowThePreviousHigh", PATTERN(CDLHANGINGMAN), {{99.6, 99.85, 99, 99.8}}, 0},
    {"InvertedHammer", PATTERN(CDLINVERTEDHAMMER), {{99.2, 100, 99.15, 99.4}}, 100},
    {"InvertedHammerWithoutGap", PATTERN(CDLINVERTEDHAMMER), {{100.2, 101, 100.15, 100.4}},
     0},
    {"ShootingStar", PATTERN(CDLSHOOTINGSTAR), {{101.2, 102.2, 101.15, 101.4}}, -100},
    {"ShootingStarWithoutGap", PATTERN(CDLSHOOTINGSTAR), {{100.8, 102, 100.75, 101}}, 0},

    // Breakaway from a decline.
    {"Breakaway", PATTERN(CDLBREAKAWAY),
     {{110, 110.1, 104.9, 105}, {104, 104.2, 102.8, 103}, {102.5, 103.9, 101.4, 101.5},
      {101, 101.2, 99.8, 100}, {100.2, 104.6, 100.1, 104.5}},
     100},
    {"BreakawayClosingAboveTheGap", PATTERN(CDLBREAKAWAY),
     {{110, 110.1, 104.9, 105}, {104, 104.2, 102.8, 103}, {102.5, 103.9, 101.4, 101.5},
      {101, 101.2, 99.8, 100}, {100.2, 106.1, 100.1, 106}},
     0},

    // Lines meeting at one price.
    {"BullishCounterattack", PATTERN(CDLCOUNTERATTACK),
     {{105, 105.1, 99.9, 100}, {95, 100.1, 94.9, 100.02}}, 100},
    {"CounterattackClosingApart", PATTERN(CDLCOUNTERATTACK),
     {{105, 105.1, 99.9, 100}, {95, 101.1, 94.9, 101}}, 0},
    {"BullishSeparatingLines", PATTERN(CDLSEPARATINGLINES),
     {{101, 101.1, 98.9, 99}, {101.02, 105.2, 101, 105}}, 100},
    {"SeparatingLinesOpeningApart", PATTERN(CDLSEPARATINGLINES),
     {{101, 101.1, 98.9, 99}, {102, 106.2, 101.98, 106}}, 0},
    {"MatchingLow", PATTERN(CDLMATCHINGLOW),
     {{103, 103.1, 99.9, 100}, {101.5, 101.6, 99.9, 100.03}}, 100},
    {"LowsNotMatching", PATTERN(CDLMATCHINGLOW),
     {{103, 103.1, 99.9, 100}, {101.5, 101.6, 100.4, 100.5}}, 0},
    {"StickSandwich", PATTERN(CDLSTICKSANDWICH),
     {{103, 103.1, 99.9, 100}, {100.5, 102.6, 100.4, 102.5}, {103, 103.1, 99.9, 100.02}}, 100},
    {"StickSandwichClosingHigher", PATTERN(CDLSTICKSANDWICH),
     {{103, 103.1, 99.9, 100}, {100.5, 102.6, 100.4, 102.5}, {103, 103.1, 100.9, 101}}, 0},

    // Kicking.
    {"BullishKicking", PATTERN(CDLKICKING),
     {{105, 105.05, 99.95, 100}, {106, 112.05, 105.95, 112}}, 100},
    {"KickingWithoutGap", PATTERN(CDLKICKING),
     {{105, 105.05, 99.95, 100}, {105.02, 112.05, 105, 112}}, 0},
    {"KickingByLengthLongerBlack", PATTERN(CDLKICKINGBYLENGTH),
     {{108, 108.05, 99.95, 100}, {109, 111.05, 108.95, 111}}, -100},
    {"KickingByLengthWithUpperShadow", PATTERN(CDLKICKINGBYLENGTH),
     {{108, 108.05, 99.95, 100}, {109, 112, 108.95, 111}}, 0},

    // Closing into, onto or near the previous long black candle.
    {"Piercing", PATTERN(CDLPIERCING),
     {{105, 105.1, 99.5, 100}, {98, 103.6, 97.9, 103.5}}, 100},
    {"PiercingBelowTheMiddle", PATTERN(CDLPIERCING),
     {{105, 105.1, 99.5, 100}, {98, 102.1, 97.9, 102}}, 0},
    {"OnNeck", PATTERN(CDLONNECK), {{105, 105.1, 99.5, 100}, {98.5, 99.6, 98.4, 99.52}},
     -100},
    {"OnNeckClosingAtTheClose", PATTERN(CDLONNECK),
     {{105, 105.1, 99.5, 100}, {98.5, 100.1, 98.4, 100.05}}, 0},
    {"InNeck", PATTERN(CDLINNECK), {{105, 105.1, 99.5, 100}, {98.5, 100.1, 98.4, 100.05}},
     -100},
    {"InNeckClosingTooHigh", PATTERN(CDLINNECK),
     {{105, 105.1, 99.5, 100}, {98.5, 100.6, 98.4, 100.5}}, 0},
    {"Thrusting", PATTERN(CDLTHRUSTING),
     {{105, 105.1, 99.5, 100}, {98.5, 101.6, 98.4, 101.5}}, -100},
    {"ThrustingPastTheMiddle", PATTERN(CDLTHRUSTING),
     {{105, 105.1, 99.5, 100}, {98.5, 103.1, 98.4, 103}}, 0},
    {"DarkCloudCover", PATTERN_WITH_PENETRATION(CDLDARKCLOUDCOVER),
     {{100, 105.5, 99.9, 105}, {106, 106.1, 101.9, 102}}, -100},
    {"DarkCloudCoverNotDeepEnough", PATTERN_WITH_PENETRATION(CDLDARKCLOUDCOVER),
     {{100, 105.5, 99.9, 105}, {106, 106.1, 102.9, 103}}, 0},

    // Gaps.
    {"UpsideGapSideBySideWhite", PATTERN(CDLGAPSIDESIDEWHITE),
     {{100, 102.1, 99.9, 102}, {103, 104.1, 102.9, 104}, {103.02, 104.1, 102.95, 104.05}},
     100},
    {"SideBySideWhiteOpeningApart", PATTERN(CDLGAPSIDESIDEWHITE),
     {{100, 102.1, 99.9, 102}, {103, 104.1, 102.9, 104}, {103.5, 104.6, 103.45, 104.5}}, 0},
    {"UpsideTasukiGap", PATTERN(CDLTASUKIGAP),
     {{100, 102.1, 99.9, 102}, {103, 105.1, 102.9, 105}, {104.8, 104.9, 102.5, 102.6}}, 100},
    {"TasukiGapFilled", PATTERN(CDLTASUKIGAP),
     {{100, 102.1, 99.9, 102}, {103, 105.1, 102.9, 105}, {104.8, 104.9, 101.8, 101.9}}, 0},
    {"UpsideGapThreeMethods", PATTERN(CDLXSIDEGAP3METHODS),
     {{100, 102.1, 99.9, 102}, {103, 105.1, 102.9, 105}, {104, 104.1, 100.9, 101}}, 100},
    {"GapThreeMethodsClosingBelowTheFirst", PATTERN(CDLXSIDEGAP3METHODS),
     {{100, 102.1, 99.9, 102}, {103, 105.1, 102.9, 105}, {104, 104.1, 99.4, 99.5}}, 0},

    // Five-candle continuations.
    {"RisingThreeMethods", PATTERN(CDLRISEFALL3METHODS),
     {{100, 105.1, 99.9, 105}, {104, 104.1, 103.4, 103.5}, {103.6, 103.7, 103, 103.1},
      {103.2, 103.3, 102.6, 102.7}, {103, 107.1, 102.9, 107}},
     100},
    {"RisingThreeMethodsClosingBelowTheFirst", PATTERN(CDLRISEFALL3METHODS),
     {{100, 105.1, 99.9, 105}, {104, 104.1, 103.4, 103.5}, {103.6, 103.7, 103, 103.1},
      {103.2, 103.3, 102.6, 102.7}, {103, 104.6, 102.9, 104.5}},
     0},
    {"MatHold", PATTERN_WITH_PENETRATION(CDLMATHOLD),
     {{100, 105.1, 99.9, 105}, {106.5, 106.6, 105.9, 106}, {105.5, 105.6, 104.7, 104.8},
      {105, 105.1, 104.2, 104.3}, {104.5, 107.6, 104.4, 107.5}},
     100},
    // Closes above every body of the pause but not above its highest high.
    {"MatHoldClosingBelowThePauseHigh", PATTERN_WITH_PENETRATION(CDLMATHOLD),
     {{100, 105.1, 99.9, 105}, {106.5, 106.6, 105.9, 106}, {105.5, 105.6, 104.7, 104.8},
      {105, 105.1, 104.2, 104.3}, {104.5, 106.56, 104.4, 106.55}},
     0},

    // Stars.
    {"BearishDojiStar", PATTERN(CDLDOJISTAR),
     {{100, 105.1, 99.9, 105}, {106, 106.5, 105.5, 106.05}}, -100},
    {"DojiStarWithoutGap", PATTERN(CDLDOJISTAR),
     {{100, 105.1, 99.9, 105}, {104.5, 105, 104, 104.55}}, 0},
    {"MorningStar", PATTERN_WITH_PENETRATION(CDLMORNINGSTAR),
     {{105, 105.1, 99.9, 100}, {99, 99.6, 98.8, 99.4}, {100, 103.1, 99.9, 103}}, 100},
    {"MorningStarWithoutGap", PATTERN_WITH_PENETRATION(CDLMORNINGSTAR),
     {{105, 105.1, 99.9, 100}, {100.5, 100.6, 99.9, 100.1}, {100, 103.1, 99.9, 103}}, 0},
    {"EveningStar", PATTERN_WITH_PENETRATION(CDLEVENINGSTAR),
     {{100, 105.1, 99.9, 105}, {106, 106.6, 105.9, 106.5}, {105, 105.1, 101.9, 102}}, -100},
    {"EveningStarNotDeepEnough", PATTERN_WITH_PENETRATION(CDLEVENINGSTAR),
     {{100, 105.1, 99.9, 105}, {106, 106.6, 105.9, 106.5}, {105.5, 105.6, 103.9, 104}}, 0},
    {"MorningDojiStar", PATTERN_WITH_PENETRATION(CDLMORNINGDOJISTAR),
     {{105, 105.1, 99.9, 100}, {99, 99.5, 98.5, 99.02}, {100, 103.1, 99.9, 103}}, 100},
    {"MorningDojiStarNotDeepEnough", PATTERN_WITH_PENETRATION(CDLMORNINGDOJISTAR),
     {{105, 105.1, 99.9, 100}, {99, 99.5, 98.5, 99.02}, {100, 101.5, 99.9, 101.4}}, 0},
    {"EveningDojiStar", PATTERN_WITH_PENETRATION(CDLEVENINGDOJISTAR),
     {{100, 105.1, 99.9, 105}, {106, 106.5, 105.5, 106.02}, {105, 105.1, 101.9, 102}}, -100},
    {"EveningStarWithoutDoji", PATTERN_WITH_PENETRATION(CDLEVENINGDOJISTAR),
     {{100, 105.1, 99.9, 105}, {106, 106.6, 105.5, 106.5}, {105, 105.1, 101.9, 102}}, 0},
    {"AbandonedBabyTop", PATTERN_WITH_PENETRATION(CDLABANDONEDBABY),
     {{100, 105.5, 99.9, 105}, {106.5, 107, 106, 106.52}, {105, 105.2, 100.9, 101}}, -100},
    {"AbandonedBabyShadowsTouching", PATTERN_WITH_PENETRATION(CDLABANDONEDBABY),
     {{100, 105.5, 99.9, 105}, {106.5, 107, 106, 106.52}, {105, 106.2, 100.9, 101}}, 0},
    {"TriStarBottom", PATTERN(CDLTRISTAR),
     {{100, 100.5, 99.5, 100.02}, {99, 99.5, 98.5, 99.02}, {99.5, 100, 99, 99.52}}, 100},
    {"TriStarWithoutThirdDoji", PATTERN(CDLTRISTAR),
     {{100, 100.5, 99.5, 100.02}, {99, 99.5, 98.5, 99.02}, {99.5, 100.1, 99, 100}}, 0},

    // Hikkake: inside bar, false breakout, then the confirming close.
    {"HikkakeSetUp", PATTERN(CDLHIKKAKE),
     {{100, 102, 99, 101}, {100.5, 101.5, 99.5, 101}, {100, 101, 99.2, 99.5}}, 100},
    {"HikkakeConfirmed", PATTERN(CDLHIKKAKE),
     {{100, 102, 99, 101}, {100.5, 101.5, 99.5, 101}, {100, 101, 99.2, 99.5},
      {100, 102.2, 99.9, 102}},
     200},
    {"HikkakeBearishSetUp", PATTERN(CDLHIKKAKE),
     {{100, 102, 99, 101}, {100.5, 101.5, 99.5, 101}, {100.5, 101.8, 99.7, 101.6}}, -100},
    {"OutsideBarIsNoHikkake", PATTERN(CDLHIKKAKE),
     {{100, 102, 99, 101}, {100.5, 101.5, 99.5, 101}, {100, 102, 99.2, 99.5}}, 0},
    {"ModifiedHikkakeSetUp", PATTERN(CDLHIKKAKEMOD),
     {{99, 103, 97, 101}, {101, 102, 98, 98.2}, {99.5, 101, 99, 100.5},
      {100, 100.5, 98.5, 99}},
     100},
    {"ModifiedHikkakeConfirmed", PATTERN(CDLHIKKAKEMOD),
     {{99, 103, 97, 101}, {101, 102, 98, 98.2}, {99.5, 101, 99, 100.5},
      {100, 100.5, 98.5, 99}, {99.5, 101.6, 99.4, 101.5}},
     200},
    {"ModifiedHikkakeClosingAwayFromTheLow", PATTERN(CDLHIKKAKEMOD),
     {{99, 103, 97, 101}, {98.5, 102, 98, 101.9}, {99.5, 101, 99, 100.5},
      {100, 100.5, 98.5, 99}},
     0},
};

#undef PATTERN
#undef PATTERN_WITH_PENETRATION

}  // namespace ta::candle_fixtures
