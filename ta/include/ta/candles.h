// Candlestick pattern recognition.
//
// Every pattern takes open, high, low and close over startIdx..endIdx and
// writes one integer per bar from the first bar that has enough history:
// 100 for a bullish occurrence, -100 for a bearish one, 0 for none, and
// 200 / -200 where a pattern is later confirmed (the hikkake family). The
// *_Lookback functions give how many bars of history a pattern needs
// before its first output (-1 for a bad parameter); the first output is for
// bar max(startIdx, lookback), and a range ending before that succeeds with
// no output.
//
// Whether a body is "long", a shadow "very short", two prices "near" and so
// on is judged against the trailing average of a candle range over the
// preceding bars; the table of those settings is below.
#pragma once

#include "ta/common.h"

namespace ta {

// What part of a candle a setting measures.
enum class CandleRange : int {
    RealBody = 0,  // |close - open|
    HighLow = 1,   // high - low
    Shadows = 2,   // upper shadow + lower shadow, averaged per shadow
};

enum class CandleSetting : int {
    BodyLong = 0,
    BodyVeryLong,
    BodyShort,
    BodyDoji,
    ShadowLong,
    ShadowVeryLong,
    ShadowShort,
    ShadowVeryShort,
    Near,
    Far,
    Equal,
    Count
};

struct CandleSettingValue {
    CandleRange range;
    int averagePeriod;  // 0: compare with the candle's own range
    double factor;      // threshold = factor * average range
};

// The fixed settings every pattern is judged with.
constexpr CandleSettingValue kCandleSettings[static_cast<int>(CandleSetting::Count)] = {
    {CandleRange::RealBody, 10, 1.0},   // BodyLong
    {CandleRange::RealBody, 10, 3.0},   // BodyVeryLong
    {CandleRange::RealBody, 10, 1.0},   // BodyShort
    {CandleRange::HighLow, 10, 0.1},    // BodyDoji
    {CandleRange::RealBody, 0, 1.0},    // ShadowLong
    {CandleRange::RealBody, 0, 2.0},    // ShadowVeryLong
    {CandleRange::Shadows, 10, 1.0},    // ShadowShort
    {CandleRange::HighLow, 10, 0.1},    // ShadowVeryShort
    {CandleRange::HighLow, 5, 0.2},     // Near
    {CandleRange::HighLow, 5, 0.6},     // Far
    {CandleRange::HighLow, 5, 0.05},    // Equal
};

constexpr const CandleSettingValue& candleSetting(CandleSetting setting) {
    return kCandleSettings[static_cast<int>(setting)];
}

// Declares a pattern without parameter and its look-back.
#define TA_DECLARE_CANDLE_PATTERN(NAME)                                                \
    int NAME##_Lookback();                                                             \
    RetCode NAME(int startIdx, int endIdx, const double* open, const double* high,     \
                 const double* low, const double* close, int* outBegIdx,               \
                 int* outNBElement, int* outInteger);

// Declares a pattern with a penetration parameter: how far, as a fraction of
// a reference body, a later candle must reach into it (0 to 3e37; the
// library's default marker -4e37 selects the pattern's default).
#define TA_DECLARE_CANDLE_PATTERN_WITH_PENETRATION(NAME)                               \
    int NAME##_Lookback(double penetration);                                           \
    RetCode NAME(int startIdx, int endIdx, const double* open, const double* high,     \
                 const double* low, const double* close, double penetration,           \
                 int* outBegIdx, int* outNBElement, int* outInteger);

TA_DECLARE_CANDLE_PATTERN(CDL2CROWS)
TA_DECLARE_CANDLE_PATTERN(CDL3BLACKCROWS)
TA_DECLARE_CANDLE_PATTERN(CDL3INSIDE)
TA_DECLARE_CANDLE_PATTERN(CDL3LINESTRIKE)
TA_DECLARE_CANDLE_PATTERN(CDL3OUTSIDE)
TA_DECLARE_CANDLE_PATTERN(CDL3STARSINSOUTH)
TA_DECLARE_CANDLE_PATTERN(CDL3WHITESOLDIERS)
TA_DECLARE_CANDLE_PATTERN(CDLADVANCEBLOCK)
TA_DECLARE_CANDLE_PATTERN(CDLBELTHOLD)
TA_DECLARE_CANDLE_PATTERN(CDLBREAKAWAY)
TA_DECLARE_CANDLE_PATTERN(CDLCLOSINGMARUBOZU)
TA_DECLARE_CANDLE_PATTERN(CDLCONCEALBABYSWALL)
TA_DECLARE_CANDLE_PATTERN(CDLCOUNTERATTACK)
TA_DECLARE_CANDLE_PATTERN(CDLDOJI)
TA_DECLARE_CANDLE_PATTERN(CDLDOJISTAR)
TA_DECLARE_CANDLE_PATTERN(CDLDRAGONFLYDOJI)
TA_DECLARE_CANDLE_PATTERN(CDLENGULFING)
TA_DECLARE_CANDLE_PATTERN(CDLGAPSIDESIDEWHITE)
TA_DECLARE_CANDLE_PATTERN(CDLGRAVESTONEDOJI)
TA_DECLARE_CANDLE_PATTERN(CDLHAMMER)
TA_DECLARE_CANDLE_PATTERN(CDLHANGINGMAN)
TA_DECLARE_CANDLE_PATTERN(CDLHARAMI)
TA_DECLARE_CANDLE_PATTERN(CDLHARAMICROSS)
TA_DECLARE_CANDLE_PATTERN(CDLHIGHWAVE)
TA_DECLARE_CANDLE_PATTERN(CDLHIKKAKE)
TA_DECLARE_CANDLE_PATTERN(CDLHIKKAKEMOD)
TA_DECLARE_CANDLE_PATTERN(CDLHOMINGPIGEON)
TA_DECLARE_CANDLE_PATTERN(CDLIDENTICAL3CROWS)
TA_DECLARE_CANDLE_PATTERN(CDLINNECK)
TA_DECLARE_CANDLE_PATTERN(CDLINVERTEDHAMMER)
TA_DECLARE_CANDLE_PATTERN(CDLKICKING)
TA_DECLARE_CANDLE_PATTERN(CDLKICKINGBYLENGTH)
TA_DECLARE_CANDLE_PATTERN(CDLLADDERBOTTOM)
TA_DECLARE_CANDLE_PATTERN(CDLLONGLEGGEDDOJI)
TA_DECLARE_CANDLE_PATTERN(CDLLONGLINE)
TA_DECLARE_CANDLE_PATTERN(CDLMARUBOZU)
TA_DECLARE_CANDLE_PATTERN(CDLMATCHINGLOW)
TA_DECLARE_CANDLE_PATTERN(CDLONNECK)
TA_DECLARE_CANDLE_PATTERN(CDLPIERCING)
TA_DECLARE_CANDLE_PATTERN(CDLRICKSHAWMAN)
TA_DECLARE_CANDLE_PATTERN(CDLRISEFALL3METHODS)
TA_DECLARE_CANDLE_PATTERN(CDLSEPARATINGLINES)
TA_DECLARE_CANDLE_PATTERN(CDLSHOOTINGSTAR)
TA_DECLARE_CANDLE_PATTERN(CDLSHORTLINE)
TA_DECLARE_CANDLE_PATTERN(CDLSPINNINGTOP)
TA_DECLARE_CANDLE_PATTERN(CDLSTALLEDPATTERN)
TA_DECLARE_CANDLE_PATTERN(CDLSTICKSANDWICH)
TA_DECLARE_CANDLE_PATTERN(CDLTAKURI)
TA_DECLARE_CANDLE_PATTERN(CDLTASUKIGAP)
TA_DECLARE_CANDLE_PATTERN(CDLTHRUSTING)
TA_DECLARE_CANDLE_PATTERN(CDLTRISTAR)
TA_DECLARE_CANDLE_PATTERN(CDLUNIQUE3RIVER)
TA_DECLARE_CANDLE_PATTERN(CDLUPSIDEGAP2CROWS)
TA_DECLARE_CANDLE_PATTERN(CDLXSIDEGAP3METHODS)

// Default penetration 0.3.
TA_DECLARE_CANDLE_PATTERN_WITH_PENETRATION(CDLABANDONEDBABY)
// Default penetration 0.5.
TA_DECLARE_CANDLE_PATTERN_WITH_PENETRATION(CDLDARKCLOUDCOVER)
// Default penetration 0.3.
TA_DECLARE_CANDLE_PATTERN_WITH_PENETRATION(CDLEVENINGDOJISTAR)
// Default penetration 0.3.
TA_DECLARE_CANDLE_PATTERN_WITH_PENETRATION(CDLEVENINGSTAR)
// Default penetration 0.5.
TA_DECLARE_CANDLE_PATTERN_WITH_PENETRATION(CDLMATHOLD)
// Default penetration 0.3.
TA_DECLARE_CANDLE_PATTERN_WITH_PENETRATION(CDLMORNINGDOJISTAR)
// Default penetration 0.3.
TA_DECLARE_CANDLE_PATTERN_WITH_PENETRATION(CDLMORNINGSTAR)

#undef TA_DECLARE_CANDLE_PATTERN
#undef TA_DECLARE_CANDLE_PATTERN_WITH_PENETRATION

}  // namespace ta
