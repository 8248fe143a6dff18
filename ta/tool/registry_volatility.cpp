// Registers the volatility indicators with the tool.
#include "registry.h"
#include "ta/volatility.h"

namespace ta::tool {
namespace {

using AverageRange = RetCode (*)(int, int, const double*, const double*, const double*,
                                 int, int*, int*, double*);

// Taking the indicator as a template argument turns each one into a plain function of Call alone,
// usable as the thunk without a lambda. ATR and NATR must match AverageRange exactly for this to
// instantiate.
template <AverageRange function>
RetCode callAverageRange(const Call& c) {
    return function(c.startIdx, c.endIdx, c.price[High], c.price[Low], c.price[Close],
                    c.intParam(0), c.outBegIdx, c.outNBElement, c.realOut[0]);
}

// Builds the record ATR and NATR share: High, Low and Close from fixed columns, no case-line
// columns, and one integer parameter paired with 14.
Function averageRange(const char* name, Thunk call) {
    return {name, {High, Low, Close}, 0, {{ParamKind::Integer, 14}}, {OutputKind::Real},
            call};
}

}  // namespace

void registerVolatility(Registry& registry) {
    registry.add({"TRANGE",
                  {High, Low, Close},
                  0,
                  {},
                  {OutputKind::Real},
                  [](const Call& c) {
                      return TRANGE(c.startIdx, c.endIdx, c.price[High], c.price[Low],
                                    c.price[Close], c.outBegIdx, c.outNBElement,
                                    c.realOut[0]);
                  }});
    registry.add(averageRange("ATR", callAverageRange<ATR>));
    registry.add(averageRange("NATR", callAverageRange<NATR>));
}

}  // namespace ta::tool
