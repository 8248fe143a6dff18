/*
 * Holds the callable functions in registration order, rejecting malformed or repeated entries on
 * add and finding them by exact name. buildRegistry fills one registry from whichever families
 * were compiled in.
 */
#include "registry.h"

#include <stdexcept>

namespace ta::tool {

// These limits match the fixed slots of Call: three outputs, four parameters and two plain series
// inputs.
void Registry::add(Function function) {
    if (function.name.empty() || function.call == nullptr || function.outputs.empty() ||
        function.outputs.size() > 3 || function.params.size() > 4 ||
        function.realInputs < 0 || function.realInputs > 2)
        throw std::logic_error("malformed indicator entry '" + function.name + "'");
    if (find(function.name) != nullptr)
        throw std::logic_error("indicator '" + function.name + "' registered twice");
    functions_.push_back(std::move(function));
}

const Function* Registry::find(std::string_view name) const {
    for (const Function& function : functions_)
        if (function.name == name) return &function;
    return nullptr;
}

// Families are added in this fixed order, which is also the order of the benchmark's output lines.
Registry buildRegistry() {
    Registry registry;
#ifdef TA_TOOL_HAS_MATH
    registerMath(registry);
#endif
#ifdef TA_TOOL_HAS_OVERLAP
    registerOverlap(registry);
#endif
#ifdef TA_TOOL_HAS_PRICE
    registerPrice(registry);
#endif
#ifdef TA_TOOL_HAS_STATISTICS
    registerStatistics(registry);
#endif
#ifdef TA_TOOL_HAS_MINMAX
    registerMinmax(registry);
#endif
#ifdef TA_TOOL_HAS_MOMENTUM
    registerMomentum(registry);
#endif
#ifdef TA_TOOL_HAS_VOLATILITY
    registerVolatility(registry);
#endif
#ifdef TA_TOOL_HAS_VOLUME
    registerVolume(registry);
#endif
#ifdef TA_TOOL_HAS_CYCLE
    registerCycle(registry);
#endif
#ifdef TA_TOOL_HAS_CANDLES
    registerCandles(registry);
#endif
    return registry;
}

}  // namespace ta::tool
