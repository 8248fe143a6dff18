// Registers the Hilbert-transform cycle indicators with the tool.
#include "registry.h"
#include "ta/cycle.h"

namespace ta::tool {
namespace {

using OneOutput = RetCode (*)(int, int, const double*, int*, int*, double*);
using TwoOutputs = RetCode (*)(int, int, const double*, int*, int*, double*, double*);

// Reads the single plain input from real[0] and writes the real output to realOut[0]; no
// parameters are passed.
template <OneOutput function>
RetCode callOne(const Call& c) {
    return function(c.startIdx, c.endIdx, c.real[0], c.outBegIdx, c.outNBElement,
                    c.realOut[0]);
}

template <TwoOutputs function>
RetCode callTwo(const Call& c) {
    return function(c.startIdx, c.endIdx, c.real[0], c.outBegIdx, c.outNBElement,
                    c.realOut[0], c.realOut[1]);
}

// One plain series input, no parameters and one real output.
Function oneOutput(const char* name, Thunk call) {
    return {name, {}, 1, {}, {OutputKind::Real}, call};
}

// The same as oneOutput, with a second real output written to realOut[1].
Function twoOutputs(const char* name, Thunk call) {
    return {name, {}, 1, {}, {OutputKind::Real, OutputKind::Real}, call};
}

}  // namespace

void registerCycle(Registry& registry) {
    registry.add(oneOutput("HT_DCPERIOD", callOne<HT_DCPERIOD>));
    registry.add(oneOutput("HT_DCPHASE", callOne<HT_DCPHASE>));
    registry.add(oneOutput("HT_TRENDLINE", callOne<HT_TRENDLINE>));
    registry.add(twoOutputs("HT_PHASOR", callTwo<HT_PHASOR>));
    registry.add(twoOutputs("HT_SINE", callTwo<HT_SINE>));
    // This is the only cycle function with an integer output, so it writes intOut[0] through its
    // own lambda instead of the shared adapters.
    registry.add({"HT_TRENDMODE", {}, 1, {}, {OutputKind::Integer}, [](const Call& c) {
                      return HT_TRENDMODE(c.startIdx, c.endIdx, c.real[0], c.outBegIdx,
                                          c.outNBElement, c.intOut[0]);
                  }});
}

}  // namespace ta::tool
