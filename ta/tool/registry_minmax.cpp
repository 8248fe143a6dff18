// Windowed extremes and sums for the tool.
#include "registry.h"
#include "ta/minmax.h"

namespace ta::tool {

void registerMinmax(Registry& registry) {
    // Every entry below copies this one default period of 30, which is read back with intParam(0).
    const std::vector<Param> period{{ParamKind::Integer, 30}};
    registry.add({"MAX", {}, 1, period, {OutputKind::Real}, [](const Call& c) {
                      return MAX(c.startIdx, c.endIdx, c.real[0], c.intParam(0), c.outBegIdx,
                                 c.outNBElement, c.realOut[0]);
                  }});
    registry.add({"MIN", {}, 1, period, {OutputKind::Real}, [](const Call& c) {
                      return MIN(c.startIdx, c.endIdx, c.real[0], c.intParam(0), c.outBegIdx,
                                 c.outNBElement, c.realOut[0]);
                  }});
    // Two real outputs, written to realOut[0] and realOut[1].
    registry.add({"MINMAX", {}, 1, period, {OutputKind::Real, OutputKind::Real},
                  [](const Call& c) {
                      return MINMAX(c.startIdx, c.endIdx, c.real[0], c.intParam(0),
                                    c.outBegIdx, c.outNBElement, c.realOut[0], c.realOut[1]);
                  }});
    // Index outputs are integers, so these entries declare Integer outputs and write through
    // intOut instead of realOut.
    registry.add({"MAXINDEX", {}, 1, period, {OutputKind::Integer}, [](const Call& c) {
                      return MAXINDEX(c.startIdx, c.endIdx, c.real[0], c.intParam(0),
                                      c.outBegIdx, c.outNBElement, c.intOut[0]);
                  }});
    registry.add({"MININDEX", {}, 1, period, {OutputKind::Integer}, [](const Call& c) {
                      return MININDEX(c.startIdx, c.endIdx, c.real[0], c.intParam(0),
                                      c.outBegIdx, c.outNBElement, c.intOut[0]);
                  }});
    // Two integer outputs, written to intOut[0] and intOut[1].
    registry.add({"MINMAXINDEX", {}, 1, period, {OutputKind::Integer, OutputKind::Integer},
                  [](const Call& c) {
                      return MINMAXINDEX(c.startIdx, c.endIdx, c.real[0], c.intParam(0),
                                         c.outBegIdx, c.outNBElement, c.intOut[0],
                                         c.intOut[1]);
                  }});
    // SUM has the same shape as MAX and MIN: one plain input, one period and one real output.
    registry.add({"SUM", {}, 1, period, {OutputKind::Real}, [](const Call& c) {
                      return SUM(c.startIdx, c.endIdx, c.real[0], c.intParam(0), c.outBegIdx,
                                 c.outNBElement, c.realOut[0]);
                  }});
}

}  // namespace ta::tool
