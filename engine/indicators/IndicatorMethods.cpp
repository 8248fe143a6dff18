// The indicator methods of the Lua class Strategy: one row per method, grouped by the
// shape of its arguments. Each group first names its shape (input series, parameters,
// outputs, and which input sets the length of the call), then lists its methods.
#include <bind/class.h>
#include <spdlog/common.h>
#include <ta/ta.h>

#include "engine/Strategy.h"
#include "engine/indicators/IndicatorAdapter.h"
#include "engine/lua/Registration.h"

namespace {

using indicators::Adapter;
using indicators::FailureLine;
using indicators::List;

using Real = DoubleArray;
using Index = IntegerArray;

using Series1 = List<DoubleArray>;
using Series2 = List<DoubleArray, DoubleArray>;
using Series3 = List<DoubleArray, DoubleArray, DoubleArray>;
using Series4 = List<DoubleArray, DoubleArray, DoubleArray, DoubleArray>;

// Inputs, parameters, outputs; the length of the call comes from input LengthFrom.
template <class Inputs, class Parameters, class Outputs, std::size_t LengthFrom = 0>
using Shape = Adapter<Inputs, LengthFrom, Parameters, Outputs>;

}  // namespace

// A method NAME calling ta::FUNCTION that logs "TALIB::" LOG_NAME ":error on TALIB
// function call" at LEVEL when it fails. The line lives in a static of its own so that
// the adapter instance can carry it as a template argument.
#define INDICATOR_LOGGED_AS(SHAPE, NAME, FUNCTION, LOG_NAME, LEVEL)                        \
    {                                                                                      \
        static constexpr FailureLine failure{"TALIB::" LOG_NAME ":error on TALIB function call", \
                                             spdlog::level::LEVEL};                        \
        strategy.method(NAME, &SHAPE::Call<&ta::FUNCTION, failure>);                       \
    }
// For the case where the method, the library function and the log line share one name:
// INDICATOR(PeriodToReal, SMA) registers "SMA", calls ta::SMA, and on failure logs
// "TALIB::SMA:error on TALIB function call" at debug level.
#define INDICATOR(SHAPE, NAME) INDICATOR_LOGGED_AS(SHAPE, #NAME, NAME, #NAME, debug)

namespace lua_api {

// Adds every indicator method to the Lua class Strategy. Each macro use is its own block, so each
// failure line is a separate static. A shape that does not spell a library function's parameters
// exactly stops the build at the adapter's static_assert, not at run time.
void RegisterIndicators(lua_State* L) {
    bind::Class<Strategy> strategy(L, "Strategy");

    using PairToReal = Shape<Series2, List<>, List<Real>>;
    // Two input series, no parameters, one DoubleArray out, with the length taken from the first
    // series. With a of 10 elements and b of 8, out is resized to 10, then the check finds b
    // shorter and the call fails.
    INDICATOR(PairToReal, ADD)
    INDICATOR(PairToReal, SUB)
    INDICATOR(PairToReal, MULT)
    INDICATOR(PairToReal, DIV)
    INDICATOR(PairToReal, MEDPRICE)
    INDICATOR(PairToReal, OBV)

    using SeriesToReal = Shape<Series1, List<>, List<Real>>;
    // One series in, one series out. The library is asked for indexes 0 to n-1 of the whole input
    // and writes the first valid index and the number of results into the two Integers.
    INDICATOR(SeriesToReal, ACOS)
    INDICATOR(SeriesToReal, ASIN)
    INDICATOR(SeriesToReal, ATAN)
    INDICATOR(SeriesToReal, CEIL)
    INDICATOR(SeriesToReal, COS)
    INDICATOR(SeriesToReal, COSH)
    INDICATOR(SeriesToReal, EXP)
    INDICATOR(SeriesToReal, FLOOR)
    INDICATOR(SeriesToReal, LN)
    INDICATOR(SeriesToReal, LOG10)
    INDICATOR(SeriesToReal, SIN)
    INDICATOR(SeriesToReal, SINH)
    INDICATOR(SeriesToReal, SQRT)
    INDICATOR(SeriesToReal, TAN)
    INDICATOR(SeriesToReal, TANH)
    INDICATOR(SeriesToReal, HT_TRENDLINE)
    INDICATOR(SeriesToReal, HT_DCPERIOD)
    INDICATOR(SeriesToReal, HT_DCPHASE)

    using SeriesToTwoReals = Shape<Series1, List<>, List<Real, Real>>;
    // Both outputs are resized to the input's size before either one's storage is taken.
    INDICATOR(SeriesToTwoReals, HT_PHASOR)
    INDICATOR(SeriesToTwoReals, HT_SINE)

    using SeriesToIndex = Shape<Series1, List<>, List<Index>>;
    // An IntegerArray output, so the library function takes an int* for it.
    INDICATOR(SeriesToIndex, HT_TRENDMODE)

    using PeriodToReal = Shape<Series1, List<int>, List<Real>>;
    // One int parameter between the series and the Integers: a script calls, say, SMA(series, 5,
    // begin, count, out). The period goes to the library unchecked; any return code other than
    // Success makes the call log and give false.
    INDICATOR(PeriodToReal, MAX)
    INDICATOR(PeriodToReal, MIN)
    INDICATOR(PeriodToReal, SUM)
    INDICATOR(PeriodToReal, LINEARREG)
    INDICATOR(PeriodToReal, LINEARREG_ANGLE)
    INDICATOR(PeriodToReal, LINEARREG_INTERCEPT)
    INDICATOR(PeriodToReal, LINEARREG_SLOPE)
    INDICATOR(PeriodToReal, TSF)
    INDICATOR(PeriodToReal, CMO)
    INDICATOR(PeriodToReal, MOM)
    INDICATOR(PeriodToReal, ROC)
    INDICATOR(PeriodToReal, ROCP)
    INDICATOR(PeriodToReal, ROCR)
    INDICATOR(PeriodToReal, ROCR100)
    INDICATOR(PeriodToReal, TRIX)
    INDICATOR(PeriodToReal, SMA)
    INDICATOR(PeriodToReal, DEMA)
    INDICATOR(PeriodToReal, EMA)
    INDICATOR(PeriodToReal, KAMA)
    INDICATOR(PeriodToReal, TRIMA)
    INDICATOR(PeriodToReal, WMA)
    INDICATOR(PeriodToReal, TEMA)
    INDICATOR(PeriodToReal, RSI)

    using PeriodToIndex = Shape<Series1, List<int>, List<Index>>;
    // Same arguments as PeriodToReal, but the output is an IntegerArray.
    INDICATOR(PeriodToIndex, MAXINDEX)
    INDICATOR(PeriodToIndex, MININDEX)

    using PeriodToTwoReals = Shape<Series1, List<int>, List<Real, Real>>;
    // Two DoubleArray outputs, filled in the library function's order.
    INDICATOR(PeriodToTwoReals, MINMAX)

    using PeriodToTwoIndexes = Shape<Series1, List<int>, List<Index, Index>>;
    INDICATOR(PeriodToTwoIndexes, MINMAXINDEX)

    using PeriodAndFactorToReal = Shape<Series1, List<int, double>, List<Real>>;
    // The int comes before the double. Swapping them in the list would not convert; it would fail
    // the static_assert.
    INDICATOR(PeriodAndFactorToReal, STDDEV)
    INDICATOR(PeriodAndFactorToReal, VAR)
    INDICATOR(PeriodAndFactorToReal, T3)

    // A failing MA is the one failure worth a critical line.
    using PeriodAndTypeToReal = Shape<Series1, List<int, int>, List<Real>>;
    // Spelled out because its level differs: on failure it logs "TALIB::MA:error on TALIB function
    // call" at critical.
    INDICATOR_LOGGED_AS(PeriodAndTypeToReal, "MA", MA, "MA", critical)

    using TwoPeriodsAndTypeToReal = Shape<Series1, List<int, int, int>, List<Real>>;
    // Three ints, in the library function's order.
    INDICATOR(TwoPeriodsAndTypeToReal, APO)
    INDICATOR(TwoPeriodsAndTypeToReal, PPO)

    using ThreePeriodsToThreeReals = Shape<Series1, List<int, int, int>, List<Real, Real, Real>>;
    // Three outputs, each resized to the input's size.
    INDICATOR(ThreePeriodsToThreeReals, MACD)

    // The log line of MACDFIX keeps the library's prefix in the name.
    using PeriodToThreeReals = Shape<Series1, List<int>, List<Real, Real, Real>>;
    // The resulting line is "TALIB::TA_MACDFIX:error on TALIB function call".
    INDICATOR_LOGGED_AS(PeriodToThreeReals, "MACDFIX", MACDFIX, "TA_MACDFIX", debug)

    using TwoLimitsToTwoReals = Shape<Series1, List<double, double>, List<Real, Real>>;
    // Two double parameters and two outputs.
    INDICATOR(TwoLimitsToTwoReals, MAMA)

    // Bollinger bands: the method is BOLL, its log line says BOOL.
    using BandsToThreeReals = Shape<Series1, List<int, double, double, int>, List<Real, Real, Real>>;
    // Scripts call BOLL, not BBANDS, and the log reads "TALIB::BOOL:error on TALIB function call".
    // The four parameters keep the library's order: int, double, double, int.
    INDICATOR_LOGGED_AS(BandsToThreeReals, "BOLL", BBANDS, "BOOL", debug)

    using FourIntegersToTwoReals = Shape<Series1, List<int, int, int, int>, List<Real, Real>>;
    // Four int parameters, two outputs.
    INDICATOR(FourIntegersToTwoReals, STOCHRSI)

    using PairAndPeriodRangeToReal = Shape<Series2, List<int, int, int>, List<Real>>;
    // Two series and three ints. As with every Series2 shape, the length comes from the first
    // series, and the second must be at least that long.
    INDICATOR(PairAndPeriodRangeToReal, MAVP)

    using PairAndPeriodToReal = Shape<Series2, List<int>, List<Real>>;
    // One shape serves all five functions because their library signatures are identical.
    INDICATOR(PairAndPeriodToReal, BETA)
    INDICATOR(PairAndPeriodToReal, CORREL)
    INDICATOR(PairAndPeriodToReal, AROONOSC)
    INDICATOR(PairAndPeriodToReal, MINUS_DM)
    INDICATOR(PairAndPeriodToReal, PLUS_DM)

    using PairAndPeriodToTwoReals = Shape<Series2, List<int>, List<Real, Real>>;
    INDICATOR(PairAndPeriodToTwoReals, AROON)

    using PairAndTwoFactorsToReal = Shape<Series2, List<double, double>, List<Real>>;
    // Two double parameters and one output.
    INDICATOR(PairAndTwoFactorsToReal, SAR)

    using TripleToReal = Shape<Series3, List<>, List<Real>>;
    // Three series with the length from the first; either of the others being shorter makes the
    // call fail before the library runs.
    INDICATOR(TripleToReal, TYPPRICE)
    INDICATOR(TripleToReal, WCLPRICE)
    INDICATOR(TripleToReal, TRANGE)

    using TripleAndPeriodToReal = Shape<Series3, List<int>, List<Real>>;
    INDICATOR(TripleAndPeriodToReal, ADX)
    INDICATOR(TripleAndPeriodToReal, ADXR)
    INDICATOR(TripleAndPeriodToReal, MINUS_DI)
    INDICATOR(TripleAndPeriodToReal, PLUS_DI)
    INDICATOR(TripleAndPeriodToReal, ATR)
    INDICATOR(TripleAndPeriodToReal, NATR)

    // High, low, close: these take their length from the close series.
    using TripleByCloseAndPeriodToReal = Shape<Series3, List<int>, List<Real>, 2>;
    // LengthFrom 2 takes n from the third input. With high and low of 12 elements and close of 10,
    // n is 10, the outputs get 10 elements, and the two longer inputs pass the check. Taking n
    // from high would have failed on close.
    INDICATOR(TripleByCloseAndPeriodToReal, CCI)
    INDICATOR(TripleByCloseAndPeriodToReal, DX)
    INDICATOR(TripleByCloseAndPeriodToReal, WILLR)

    using TripleByCloseAndThreePeriodsToReal = Shape<Series3, List<int, int, int>, List<Real>, 2>;
    // Three ints, with the length still taken from close.
    INDICATOR(TripleByCloseAndThreePeriodsToReal, ULTOSC)

    using TripleAndThreeIntegersToTwoReals = Shape<Series3, List<int, int, int>, List<Real, Real>>;
    // Here the length comes from the first of the three series.
    INDICATOR(TripleAndThreeIntegersToTwoReals, STOCHF)

    // Open, high, low, close: the length comes from the close series.
    using QuadrupleByCloseToReal = Shape<Series4, List<>, List<Real>, 3>;
    // Index 3 means the fourth of the four series sets n.
    INDICATOR(QuadrupleByCloseToReal, AVGPRICE)

    using QuadrupleToReal = Shape<Series4, List<>, List<Real>>;
    // The same four series as AVGPRICE, but n comes from the first.
    INDICATOR(QuadrupleToReal, BOP)

    // High, low, close, volume: the length comes from the close series.
    using VolumeByCloseToReal = Shape<Series4, List<>, List<Real>, 2>;
    // Index 2 of four means n comes from the third series, and the fourth must be at least that
    // long.
    INDICATOR(VolumeByCloseToReal, AD)

    using VolumeByCloseAndTwoPeriodsToReal = Shape<Series4, List<int, int>, List<Real>, 2>;
    // Two ints added to the same four series, with the length still from the third.
    INDICATOR(VolumeByCloseAndTwoPeriodsToReal, ADOSC)

    using VolumeAndPeriodToReal = Shape<Series4, List<int>, List<Real>>;
    // The length comes from the first of the four series.
    INDICATOR(VolumeAndPeriodToReal, MFI)

    using CandlePattern = Shape<Series4, List<>, List<Index>>;
    // Every candle pattern: four series, no parameters, one IntegerArray out, with the length from
    // the first series.
    INDICATOR(CandlePattern, CDL2CROWS)
    INDICATOR(CandlePattern, CDL3BLACKCROWS)
    INDICATOR(CandlePattern, CDL3INSIDE)
    INDICATOR(CandlePattern, CDL3LINESTRIKE)
    INDICATOR(CandlePattern, CDL3OUTSIDE)
    INDICATOR(CandlePattern, CDL3STARSINSOUTH)
    INDICATOR(CandlePattern, CDL3WHITESOLDIERS)
    INDICATOR(CandlePattern, CDLADVANCEBLOCK)
    INDICATOR(CandlePattern, CDLBELTHOLD)
    INDICATOR(CandlePattern, CDLBREAKAWAY)
    INDICATOR(CandlePattern, CDLCLOSINGMARUBOZU)
    INDICATOR(CandlePattern, CDLCONCEALBABYSWALL)
    INDICATOR(CandlePattern, CDLCOUNTERATTACK)
    INDICATOR(CandlePattern, CDLDOJI)
    INDICATOR(CandlePattern, CDLDOJISTAR)
    INDICATOR(CandlePattern, CDLDRAGONFLYDOJI)
    INDICATOR(CandlePattern, CDLENGULFING)
    INDICATOR(CandlePattern, CDLGAPSIDESIDEWHITE)
    INDICATOR(CandlePattern, CDLGRAVESTONEDOJI)
    INDICATOR(CandlePattern, CDLHAMMER)
    INDICATOR(CandlePattern, CDLHANGINGMAN)
    INDICATOR(CandlePattern, CDLHARAMI)
    INDICATOR(CandlePattern, CDLHARAMICROSS)
    INDICATOR(CandlePattern, CDLHIGHWAVE)
    INDICATOR(CandlePattern, CDLHIKKAKE)
    INDICATOR(CandlePattern, CDLHIKKAKEMOD)
    INDICATOR(CandlePattern, CDLHOMINGPIGEON)
    INDICATOR(CandlePattern, CDLIDENTICAL3CROWS)
    INDICATOR(CandlePattern, CDLINNECK)
    INDICATOR(CandlePattern, CDLINVERTEDHAMMER)
    INDICATOR(CandlePattern, CDLKICKING)
    INDICATOR(CandlePattern, CDLKICKINGBYLENGTH)
    INDICATOR(CandlePattern, CDLLADDERBOTTOM)
    INDICATOR(CandlePattern, CDLLONGLEGGEDDOJI)
    INDICATOR(CandlePattern, CDLLONGLINE)
    INDICATOR(CandlePattern, CDLMARUBOZU)
    INDICATOR(CandlePattern, CDLMATCHINGLOW)
    INDICATOR(CandlePattern, CDLONNECK)
    INDICATOR(CandlePattern, CDLPIERCING)
    INDICATOR(CandlePattern, CDLRICKSHAWMAN)
    INDICATOR(CandlePattern, CDLRISEFALL3METHODS)
    INDICATOR(CandlePattern, CDLSEPARATINGLINES)
    INDICATOR(CandlePattern, CDLSHOOTINGSTAR)
    INDICATOR(CandlePattern, CDLSHORTLINE)
    INDICATOR(CandlePattern, CDLSPINNINGTOP)
    INDICATOR(CandlePattern, CDLSTALLEDPATTERN)
    INDICATOR(CandlePattern, CDLSTICKSANDWICH)
    INDICATOR(CandlePattern, CDLTAKURI)
    INDICATOR(CandlePattern, CDLTASUKIGAP)
    INDICATOR(CandlePattern, CDLTHRUSTING)
    INDICATOR(CandlePattern, CDLTRISTAR)
    INDICATOR(CandlePattern, CDLUNIQUE3RIVER)
    INDICATOR(CandlePattern, CDLUPSIDEGAP2CROWS)
    INDICATOR(CandlePattern, CDLXSIDEGAP3METHODS)

    using CandlePatternWithPenetration = Shape<Series4, List<double>, List<Index>>;
    // Same as CandlePattern, with one double parameter before begin and count.
    INDICATOR(CandlePatternWithPenetration, CDLABANDONEDBABY)
    INDICATOR(CandlePatternWithPenetration, CDLDARKCLOUDCOVER)
    INDICATOR(CandlePatternWithPenetration, CDLEVENINGDOJISTAR)
    INDICATOR(CandlePatternWithPenetration, CDLEVENINGSTAR)
    INDICATOR(CandlePatternWithPenetration, CDLMATHOLD)
    INDICATOR(CandlePatternWithPenetration, CDLMORNINGDOJISTAR)
    INDICATOR(CandlePatternWithPenetration, CDLMORNINGSTAR)
}

}  // namespace lua_api
