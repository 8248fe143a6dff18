// Registers the momentum indicators and SAR with the tool.
#include "registry.h"
#include "ta/momentum.h"

namespace ta::tool {
namespace {

using SeriesPeriod = RetCode (*)(int, int, const double*, int, int*, int*, double*);
using HighLowPeriod = RetCode (*)(int, int, const double*, const double*, int, int*, int*,
                                  double*);
using HlcPeriod = RetCode (*)(int, int, const double*, const double*, const double*, int,
                              int*, int*, double*);
using Oscillator = RetCode (*)(int, int, const double*, int, int, int, int*, int*, double*);

// Adapter for functions over one plain series and one integer period, such as RSI: it passes
// real[0] and intParam(0) and writes realOut[0].
template <SeriesPeriod function>
RetCode callSeriesPeriod(const Call& c) {
    return function(c.startIdx, c.endIdx, c.real[0], c.intParam(0), c.outBegIdx,
                    c.outNBElement, c.realOut[0]);
}

// High and Low come from the price slots, so entries using this adapter must list those two
// columns in their prices.
template <HighLowPeriod function>
RetCode callHighLowPeriod(const Call& c) {
    return function(c.startIdx, c.endIdx, c.price[High], c.price[Low], c.intParam(0),
                    c.outBegIdx, c.outNBElement, c.realOut[0]);
}

// The same as callHighLowPeriod, with Close added as the third price column.
template <HlcPeriod function>
RetCode callHlcPeriod(const Call& c) {
    return function(c.startIdx, c.endIdx, c.price[High], c.price[Low], c.price[Close],
                    c.intParam(0), c.outBegIdx, c.outNBElement, c.realOut[0]);
}

// Passes the three parameters in order as integers, all through intParam, which truncates the
// stored doubles.
template <Oscillator function>
RetCode callOscillator(const Call& c) {
    return function(c.startIdx, c.endIdx, c.real[0], c.intParam(0), c.intParam(1),
                    c.intParam(2), c.outBegIdx, c.outNBElement, c.realOut[0]);
}

// Parameters are stored as doubles, so an integer period is widened here and cut back by intParam:
// period(14) is stored as 14.0 and read as 14.
Param period(int value) { return {ParamKind::Integer, static_cast<double>(value)}; }

// One plain series, one period whose default the caller gives, and one real output.
Function seriesPeriod(const char* name, int defaultPeriod, Thunk call) {
    return {name, {}, 1, {period(defaultPeriod)}, {OutputKind::Real}, call};
}

// The default period is fixed at 14.
Function highLowPeriod(const char* name, Thunk call) {
    return {name, {High, Low}, 0, {period(14)}, {OutputKind::Real}, call};
}

Function hlcPeriod(const char* name, Thunk call) {
    return {name, {High, Low, Close}, 0, {period(14)}, {OutputKind::Real}, call};
}

// Three integer parameters with defaults 12, 26 and 0, in the order callOscillator passes them.
Function oscillator(const char* name, Thunk call) {
    return {name, {}, 1, {period(12), period(26), period(0)}, {OutputKind::Real}, call};
}

}  // namespace

// Each entry's parameter list must line up with the order its call reads param[], since the
// benchmark fills param[] in list order.
void registerMomentum(Registry& registry) {
    registry.add(seriesPeriod("RSI", 14, callSeriesPeriod<RSI>));
    registry.add(seriesPeriod("CMO", 14, callSeriesPeriod<CMO>));
    registry.add(seriesPeriod("MOM", 10, callSeriesPeriod<MOM>));
    registry.add(seriesPeriod("ROC", 10, callSeriesPeriod<ROC>));
    registry.add(seriesPeriod("ROCP", 10, callSeriesPeriod<ROCP>));
    registry.add(seriesPeriod("ROCR", 10, callSeriesPeriod<ROCR>));
    registry.add(seriesPeriod("ROCR100", 10, callSeriesPeriod<ROCR100>));
    registry.add(seriesPeriod("TRIX", 30, callSeriesPeriod<TRIX>));

    registry.add(oscillator("APO", callOscillator<APO>));
    registry.add(oscillator("PPO", callOscillator<PPO>));
    // Three real outputs in realOut[0] to realOut[2] and three parameters, both within the limits
    // Registry::add allows.
    registry.add({"MACD",
                  {},
                  1,
                  {period(12), period(26), period(9)},
                  {OutputKind::Real, OutputKind::Real, OutputKind::Real},
                  [](const Call& c) {
                      return MACD(c.startIdx, c.endIdx, c.real[0], c.intParam(0),
                                  c.intParam(1), c.intParam(2), c.outBegIdx,
                                  c.outNBElement, c.realOut[0], c.realOut[1], c.realOut[2]);
                  }});
    // One period, but still three real outputs.
    registry.add({"MACDFIX",
                  {},
                  1,
                  {period(9)},
                  {OutputKind::Real, OutputKind::Real, OutputKind::Real},
                  [](const Call& c) {
                      return MACDFIX(c.startIdx, c.endIdx, c.real[0], c.intParam(0),
                                     c.outBegIdx, c.outNBElement, c.realOut[0],
                                     c.realOut[1], c.realOut[2]);
                  }});

    // Prices are listed in the same High, Low, Close order the call reads them; there are two real
    // outputs.
    registry.add({"STOCHF",
                  {High, Low, Close},
                  0,
                  {period(5), period(3), period(0)},
                  {OutputKind::Real, OutputKind::Real},
                  [](const Call& c) {
                      return STOCHF(c.startIdx, c.endIdx, c.price[High], c.price[Low],
                                    c.price[Close], c.intParam(0), c.intParam(1),
                                    c.intParam(2), c.outBegIdx, c.outNBElement,
                                    c.realOut[0], c.realOut[1]);
                  }});
    // Four parameters, the most a Call can hold; a fifth would make Registry::add throw.
    registry.add({"STOCHRSI",
                  {},
                  1,
                  {period(14), period(5), period(3), period(0)},
                  {OutputKind::Real, OutputKind::Real},
                  [](const Call& c) {
                      return STOCHRSI(c.startIdx, c.endIdx, c.real[0], c.intParam(0),
                                      c.intParam(1), c.intParam(2), c.intParam(3),
                                      c.outBegIdx, c.outNBElement, c.realOut[0],
                                      c.realOut[1]);
                  }});

    // These three share the High/Low shape with a default period of 14.
    registry.add(highLowPeriod("PLUS_DM", callHighLowPeriod<PLUS_DM>));
    registry.add(highLowPeriod("MINUS_DM", callHighLowPeriod<MINUS_DM>));
    registry.add(highLowPeriod("AROONOSC", callHighLowPeriod<AROONOSC>));
    registry.add({"AROON",
                  {High, Low},
                  0,
                  {period(14)},
                  {OutputKind::Real, OutputKind::Real},
                  [](const Call& c) {
                      return AROON(c.startIdx, c.endIdx, c.price[High], c.price[Low],
                                   c.intParam(0), c.outBegIdx, c.outNBElement,
                                   c.realOut[0], c.realOut[1]);
                  }});

    // These share the High/Low/Close shape with a default period of 14.
    registry.add(hlcPeriod("PLUS_DI", callHlcPeriod<PLUS_DI>));
    registry.add(hlcPeriod("MINUS_DI", callHlcPeriod<MINUS_DI>));
    registry.add(hlcPeriod("DX", callHlcPeriod<DX>));
    registry.add(hlcPeriod("ADX", callHlcPeriod<ADX>));
    registry.add(hlcPeriod("ADXR", callHlcPeriod<ADXR>));
    registry.add(hlcPeriod("CCI", callHlcPeriod<CCI>));
    registry.add(hlcPeriod("WILLR", callHlcPeriod<WILLR>));
    // Three integer periods with defaults 7, 14 and 28.
    registry.add({"ULTOSC",
                  {High, Low, Close},
                  0,
                  {period(7), period(14), period(28)},
                  {OutputKind::Real},
                  [](const Call& c) {
                      return ULTOSC(c.startIdx, c.endIdx, c.price[High], c.price[Low],
                                    c.price[Close], c.intParam(0), c.intParam(1),
                                    c.intParam(2), c.outBegIdx, c.outNBElement,
                                    c.realOut[0]);
                  }});

    // No parameters; all four price columns are read, Open through Close.
    registry.add({"BOP",
                  {Open, High, Low, Close},
                  0,
                  {},
                  {OutputKind::Real},
                  [](const Call& c) {
                      return BOP(c.startIdx, c.endIdx, c.price[Open], c.price[High],
                                 c.price[Low], c.price[Close], c.outBegIdx, c.outNBElement,
                                 c.realOut[0]);
                  }});
    // The only entry here that reads the Volume column, listed after the three prices.
    registry.add({"MFI",
                  {High, Low, Close, Volume},
                  0,
                  {period(14)},
                  {OutputKind::Real},
                  [](const Call& c) {
                      return MFI(c.startIdx, c.endIdx, c.price[High], c.price[Low],
                                 c.price[Close], c.price[Volume], c.intParam(0),
                                 c.outBegIdx, c.outNBElement, c.realOut[0]);
                  }});
    // Both parameters are reals and are read directly from param[] rather than through intParam,
    // which would truncate 0.02 to 0.
    registry.add({"SAR",
                  {High, Low},
                  0,
                  {{ParamKind::Real, 0.02}, {ParamKind::Real, 0.2}},
                  {OutputKind::Real},
                  [](const Call& c) {
                      return SAR(c.startIdx, c.endIdx, c.price[High], c.price[Low],
                                 c.param[0], c.param[1], c.outBegIdx, c.outNBElement,
                                 c.realOut[0]);
                  }});
}

}  // namespace ta::tool
