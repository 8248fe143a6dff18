// Statistic functions for the tool.
#include "registry.h"
#include "ta/statistics.h"

namespace ta::tool {

// Takes two case-line columns, passed as real[0] and real[1], then one integer parameter, so 'BETA
// a b 5' is 1 + 2 + 1 = 4 tokens.
#define TA_PAIR_ENTRY(NAME, DEFAULT)                                                   \
    registry.add({#NAME, {}, 2, {{ParamKind::Integer, DEFAULT}}, {OutputKind::Real},   \
                  [](const Call& c) {                                                  \
                      return NAME(c.startIdx, c.endIdx, c.real[0], c.real[1],          \
                                  c.intParam(0), c.outBegIdx, c.outNBElement,          \
                                  c.realOut[0]);                                       \
                  }});

// Takes one column and one integer parameter paired with 14, the same call shape as the overlap
// period entries.
#define TA_REGRESSION_ENTRY(NAME)                                                      \
    registry.add({#NAME, {}, 1, {{ParamKind::Integer, 14}}, {OutputKind::Real},        \
                  [](const Call& c) {                                                  \
                      return NAME(c.startIdx, c.endIdx, c.real[0], c.intParam(0),      \
                                  c.outBegIdx, c.outNBElement, c.realOut[0]);          \
                  }});

// The integer in slot 0 goes through intParam, while the real in slot 1 is read from param as a
// double.
#define TA_DISPERSION_ENTRY(NAME)                                                      \
    registry.add({#NAME, {}, 1, {{ParamKind::Integer, 5}, {ParamKind::Real, 1.0}},     \
                  {OutputKind::Real}, [](const Call& c) {                              \
                      return NAME(c.startIdx, c.endIdx, c.real[0], c.intParam(0),      \
                                  c.param[1], c.outBegIdx, c.outNBElement,             \
                                  c.realOut[0]);                                       \
                  }});

// Like the overlap macros, these expand against the registry parameter. The two pair entries
// differ only in name and paired value (5 and 30).
void registerStatistics(Registry& registry) {
    TA_PAIR_ENTRY(BETA, 5)
    TA_PAIR_ENTRY(CORREL, 30)
    TA_REGRESSION_ENTRY(LINEARREG)
    TA_REGRESSION_ENTRY(LINEARREG_ANGLE)
    TA_REGRESSION_ENTRY(LINEARREG_INTERCEPT)
    TA_REGRESSION_ENTRY(LINEARREG_SLOPE)
    TA_REGRESSION_ENTRY(TSF)
    TA_DISPERSION_ENTRY(STDDEV)
    TA_DISPERSION_ENTRY(VAR)
}

}  // namespace ta::tool
