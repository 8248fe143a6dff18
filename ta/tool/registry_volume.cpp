// Registers the volume indicators with the tool. OBV's direction series is
// the case's named column; its volume always comes from the volume column.
#include "registry.h"
#include "ta/volume.h"

namespace ta::tool {

// AD and ADOSC read all four inputs from fixed columns, so their case lines are 'AD' and 'ADOSC 3
// 10'. The two integers go to intParam(0) and intParam(1).
void registerVolume(Registry& registry) {
    registry.add({"AD",
                  {High, Low, Close, Volume},
                  0,
                  {},
                  {OutputKind::Real},
                  [](const Call& c) {
                      return AD(c.startIdx, c.endIdx, c.price[High], c.price[Low],
                                c.price[Close], c.price[Volume], c.outBegIdx,
                                c.outNBElement, c.realOut[0]);
                  }});
    registry.add({"ADOSC",
                  {High, Low, Close, Volume},
                  0,
                  {{ParamKind::Integer, 3}, {ParamKind::Integer, 10}},
                  {OutputKind::Real},
                  [](const Call& c) {
                      return ADOSC(c.startIdx, c.endIdx, c.price[High], c.price[Low],
                                   c.price[Close], c.price[Volume], c.intParam(0),
                                   c.intParam(1), c.outBegIdx, c.outNBElement,
                                   c.realOut[0]);
                  }});
    // Takes one case-line column plus the fixed volume column, so 'OBV close' is 1 + 1 = 2 tokens.
    // The runner checks the volume column before the named one, so if either is missing the case
    // fails.
    registry.add({"OBV",
                  {Volume},
                  1,
                  {},
                  {OutputKind::Real},
                  [](const Call& c) {
                      return OBV(c.startIdx, c.endIdx, c.real[0], c.price[Volume],
                                 c.outBegIdx, c.outNBElement, c.realOut[0]);
                  }});
}

}  // namespace ta::tool
