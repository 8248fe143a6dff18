// Price transforms for the tool.
#include "registry.h"
#include "ta/price.h"

namespace ta::tool {

// Every entry here takes no case-line columns and no parameters, so its case line is the bare
// name. The runner fills each listed price from its fixed header column and rejects the case if
// one is absent. Each thunk must read only the prices its record lists, because only those are
// filled.
void registerPrice(Registry& registry) {
    registry.add({"AVGPRICE", {Open, High, Low, Close}, 0, {}, {OutputKind::Real},
                  [](const Call& c) {
                      return AVGPRICE(c.startIdx, c.endIdx, c.price[Open], c.price[High],
                                      c.price[Low], c.price[Close], c.outBegIdx,
                                      c.outNBElement, c.realOut[0]);
                  }});
    // Listing only High and Low lets a series without open or close columns run this.
    registry.add({"MEDPRICE", {High, Low}, 0, {}, {OutputKind::Real}, [](const Call& c) {
                      return MEDPRICE(c.startIdx, c.endIdx, c.price[High], c.price[Low],
                                      c.outBegIdx, c.outNBElement, c.realOut[0]);
                  }});
    registry.add({"TYPPRICE", {High, Low, Close}, 0, {}, {OutputKind::Real},
                  [](const Call& c) {
                      return TYPPRICE(c.startIdx, c.endIdx, c.price[High], c.price[Low],
                                      c.price[Close], c.outBegIdx, c.outNBElement,
                                      c.realOut[0]);
                  }});
    registry.add({"WCLPRICE", {High, Low, Close}, 0, {}, {OutputKind::Real},
                  [](const Call& c) {
                      return WCLPRICE(c.startIdx, c.endIdx, c.price[High], c.price[Low],
                                      c.price[Close], c.outBegIdx, c.outNBElement,
                                      c.realOut[0]);
                  }});
}

}  // namespace ta::tool
