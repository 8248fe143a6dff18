// Overlap studies for the tool.
#include "registry.h"
#include "ta/overlap.h"

namespace ta::tool {
namespace {

// kMaType is the last parameter of MA, MAVP and BOLL, and each of them reads it through intParam
// at slot 1, 2 and 3 respectively.
const Param kPeriod30{ParamKind::Integer, 30};
const Param kMaType{ParamKind::Integer, 0};

}  // namespace

// Expands to one registry.add with one case-line column, one integer parameter paired with DEFAULT
// and one real output, and #NAME becomes the registered name. It uses whatever variable named
// registry is in scope where it expands.
#define TA_PERIOD_ENTRY(NAME, DEFAULT)                                                 \
    registry.add({#NAME, {}, 1, {{ParamKind::Integer, DEFAULT}}, {OutputKind::Real},   \
                  [](const Call& c) {                                                  \
                      return NAME(c.startIdx, c.endIdx, c.real[0], c.intParam(0),      \
                                  c.outBegIdx, c.outNBElement, c.realOut[0]);          \
                  }});

// Each record's fields are, in order: name, fixed price columns, count of case-line columns,
// parameters, output kinds and thunk. No entry here uses fixed columns, so 'SMA close 10' needs 1
// + 1 + 1 = 3 tokens.
void registerOverlap(Registry& registry) {
    TA_PERIOD_ENTRY(SMA, 30)
    TA_PERIOD_ENTRY(EMA, 30)
    TA_PERIOD_ENTRY(WMA, 30)
    TA_PERIOD_ENTRY(DEMA, 30)
    TA_PERIOD_ENTRY(TEMA, 30)
    TA_PERIOD_ENTRY(TRIMA, 30)
    TA_PERIOD_ENTRY(KAMA, 30)
    registry.add({"MAMA", {}, 1, {{ParamKind::Real, 0.5}, {ParamKind::Real, 0.05}},
                  {OutputKind::Real, OutputKind::Real}, [](const Call& c) {
                      // Both parameters are real, so they are read from param directly, and the
                      // two outputs make the runner allocate two buffers.
                      return MAMA(c.startIdx, c.endIdx, c.real[0], c.param[0], c.param[1],
                                  c.outBegIdx, c.outNBElement, c.realOut[0], c.realOut[1]);
                  }});
    registry.add({"T3", {}, 1, {{ParamKind::Integer, 5}, {ParamKind::Real, 0.7}},
                  {OutputKind::Real}, [](const Call& c) {
                      // Indices are list positions, so the real value is param[1] even though it
                      // is the first real parameter.
                      return T3(c.startIdx, c.endIdx, c.real[0], c.intParam(0), c.param[1],
                                c.outBegIdx, c.outNBElement, c.realOut[0]);
                  }});
    registry.add({"MA", {}, 1, {kPeriod30, kMaType}, {OutputKind::Real}, [](const Call& c) {
                      return MA(c.startIdx, c.endIdx, c.real[0], c.intParam(0), c.intParam(1),
                                c.outBegIdx, c.outNBElement, c.realOut[0]);
                  }});
    // A MAVP case line needs 1 + 2 + 3 = 6 tokens.
    registry.add({"MAVP", {}, 2,
                  {{ParamKind::Integer, 2}, {ParamKind::Integer, 30}, kMaType},
                  {OutputKind::Real}, [](const Call& c) {
                      return MAVP(c.startIdx, c.endIdx, c.real[0], c.real[1], c.intParam(0),
                                  c.intParam(1), c.intParam(2), c.outBegIdx, c.outNBElement,
                                  c.realOut[0]);
                  }});
    // The system calls BBANDS under the name BOLL.
    registry.add({"BOLL", {}, 1,
                  {{ParamKind::Integer, 5}, {ParamKind::Real, 2.0}, {ParamKind::Real, 2.0},
                   kMaType},
                  {OutputKind::Real, OutputKind::Real, OutputKind::Real}, [](const Call& c) {
                      // Slots 0 and 3 go through intParam and slots 1 and 2 are read as reals. The
                      // outputs fill realOut[0] to realOut[2] in the listed order.
                      return BBANDS(c.startIdx, c.endIdx, c.real[0], c.intParam(0), c.param[1],
                                    c.param[2], c.intParam(3), c.outBegIdx, c.outNBElement,
                                    c.realOut[0], c.realOut[1], c.realOut[2]);
                  }});
}

}  // namespace ta::tool
