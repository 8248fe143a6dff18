// Registers the candlestick patterns with the tool. Every pattern reads open,
// high, low and close and writes one integer output.
#include "registry.h"
#include "ta/candles.h"

namespace ta::tool {
namespace {

using PlainPattern = RetCode (*)(int, int, const double*, const double*, const double*,
                                 const double*, int*, int*, int*);
using PenetrationPattern = RetCode (*)(int, int, const double*, const double*,
                                       const double*, const double*, double, int*, int*,
                                       int*);

// Adapts a pattern of this shape to a Thunk. Taking the pattern as a template argument gives each
// pattern its own capture-free function, which a plain function pointer requires. It reads the
// four price columns in Open, High, Low, Close order and writes the one integer output.
template <PlainPattern pattern>
RetCode callPlain(const Call& c) {
    return pattern(c.startIdx, c.endIdx, c.price[Open], c.price[High], c.price[Low],
                   c.price[Close], c.outBegIdx, c.outNBElement, c.intOut[0]);
}

// The penetration is passed from param[0] unchanged as a double, not through intParam, so
// fractional values such as the defaults below survive.
template <PenetrationPattern pattern>
RetCode callWithPenetration(const Call& c) {
    return pattern(c.startIdx, c.endIdx, c.price[Open], c.price[High], c.price[Low],
                   c.price[Close], c.param[0], c.outBegIdx, c.outNBElement, c.intOut[0]);
}

// Four price columns, no plain series inputs, no parameters and one integer output, matching what
// callPlain reads and writes.
Function plain(const char* name, Thunk call) {
    return {name, {Open, High, Low, Close}, 0, {}, {OutputKind::Integer}, call};
}

// The single parameter is a real, and its default is what the benchmark passes.
Function withPenetration(const char* name, double defaultPenetration, Thunk call) {
    return {name,
            {Open, High, Low, Close},
            0,
            {{ParamKind::Real, defaultPenetration}},
            {OutputKind::Integer},
            call};
}

}  // namespace

// #NAME turns the function's identifier into its registered name, so a case line names the pattern
// exactly as the function is spelled.
#define TA_PLAIN_PATTERN(NAME) registry.add(plain(#NAME, callPlain<NAME>))
#define TA_PENETRATION_PATTERN(NAME, DEFAULT) \
    registry.add(withPenetration(#NAME, DEFAULT, callWithPenetration<NAME>))

// Each name goes through Registry::add, so listing a pattern twice throws std::logic_error when
// the registry is built.
void registerCandles(Registry& registry) {
    TA_PLAIN_PATTERN(CDL2CROWS);
    TA_PLAIN_PATTERN(CDL3BLACKCROWS);
    TA_PLAIN_PATTERN(CDL3INSIDE);
    TA_PLAIN_PATTERN(CDL3LINESTRIKE);
    TA_PLAIN_PATTERN(CDL3OUTSIDE);
    TA_PLAIN_PATTERN(CDL3STARSINSOUTH);
    TA_PLAIN_PATTERN(CDL3WHITESOLDIERS);
    TA_PLAIN_PATTERN(CDLADVANCEBLOCK);
    TA_PLAIN_PATTERN(CDLBELTHOLD);
    TA_PLAIN_PATTERN(CDLBREAKAWAY);
    TA_PLAIN_PATTERN(CDLCLOSINGMARUBOZU);
    TA_PLAIN_PATTERN(CDLCONCEALBABYSWALL);
    TA_PLAIN_PATTERN(CDLCOUNTERATTACK);
    TA_PLAIN_PATTERN(CDLDOJI);
    TA_PLAIN_PATTERN(CDLDOJISTAR);
    TA_PLAIN_PATTERN(CDLDRAGONFLYDOJI);
    TA_PLAIN_PATTERN(CDLENGULFING);
    TA_PLAIN_PATTERN(CDLGAPSIDESIDEWHITE);
    TA_PLAIN_PATTERN(CDLGRAVESTONEDOJI);
    TA_PLAIN_PATTERN(CDLHAMMER);
    TA_PLAIN_PATTERN(CDLHANGINGMAN);
    TA_PLAIN_PATTERN(CDLHARAMI);
    TA_PLAIN_PATTERN(CDLHARAMICROSS);
    TA_PLAIN_PATTERN(CDLHIGHWAVE);
    TA_PLAIN_PATTERN(CDLHIKKAKE);
    TA_PLAIN_PATTERN(CDLHIKKAKEMOD);
    TA_PLAIN_PATTERN(CDLHOMINGPIGEON);
    TA_PLAIN_PATTERN(CDLIDENTICAL3CROWS);
    TA_PLAIN_PATTERN(CDLINNECK);
    TA_PLAIN_PATTERN(CDLINVERTEDHAMMER);
    TA_PLAIN_PATTERN(CDLKICKING);
    TA_PLAIN_PATTERN(CDLKICKINGBYLENGTH);
    TA_PLAIN_PATTERN(CDLLADDERBOTTOM);
    TA_PLAIN_PATTERN(CDLLONGLEGGEDDOJI);
    TA_PLAIN_PATTERN(CDLLONGLINE);
    TA_PLAIN_PATTERN(CDLMARUBOZU);
    TA_PLAIN_PATTERN(CDLMATCHINGLOW);
    TA_PLAIN_PATTERN(CDLONNECK);
    TA_PLAIN_PATTERN(CDLPIERCING);
    TA_PLAIN_PATTERN(CDLRICKSHAWMAN);
    TA_PLAIN_PATTERN(CDLRISEFALL3METHODS);
    TA_PLAIN_PATTERN(CDLSEPARATINGLINES);
    TA_PLAIN_PATTERN(CDLSHOOTINGSTAR);
    TA_PLAIN_PATTERN(CDLSHORTLINE);
    TA_PLAIN_PATTERN(CDLSPINNINGTOP);
    TA_PLAIN_PATTERN(CDLSTALLEDPATTERN);
    TA_PLAIN_PATTERN(CDLSTICKSANDWICH);
    TA_PLAIN_PATTERN(CDLTAKURI);
    TA_PLAIN_PATTERN(CDLTASUKIGAP);
    TA_PLAIN_PATTERN(CDLTHRUSTING);
    TA_PLAIN_PATTERN(CDLTRISTAR);
    TA_PLAIN_PATTERN(CDLUNIQUE3RIVER);
    TA_PLAIN_PATTERN(CDLUPSIDEGAP2CROWS);
    TA_PLAIN_PATTERN(CDLXSIDEGAP3METHODS);

    // These patterns take a real penetration parameter as param[0], given here with the default
    // the benchmark uses.
    TA_PENETRATION_PATTERN(CDLABANDONEDBABY, 0.3);
    TA_PENETRATION_PATTERN(CDLDARKCLOUDCOVER, 0.5);
    TA_PENETRATION_PATTERN(CDLEVENINGDOJISTAR, 0.3);
    TA_PENETRATION_PATTERN(CDLEVENINGSTAR, 0.3);
    TA_PENETRATION_PATTERN(CDLMATHOLD, 0.5);
    TA_PENETRATION_PATTERN(CDLMORNINGDOJISTAR, 0.3);
    TA_PENETRATION_PATTERN(CDLMORNINGSTAR, 0.3);
}

#undef TA_PLAIN_PATTERN
#undef TA_PENETRATION_PATTERN

}  // namespace ta::tool
