// The table of functions that ta-run and the golden test can call by name.
//
// How a family plugs in: create ta/tool/registry_<family>.cpp (family one of
// math overlap price statistics minmax momentum volatility volume cycle
// candles) that defines the matching register<Family>(Registry&) declared
// below and calls registry.add(...) once per function. tool/CMakeLists.txt
// compiles the file when it exists and defines TA_TOOL_HAS_<FAMILY>, which
// makes buildRegistry() call it. Nothing else needs to change.
//
// Example entry:
//   registry.add({"ATR", {High, Low, Close}, 0, {{ParamKind::Integer, 14}},
//                 {OutputKind::Real}, [](const Call& c) {
//                     return ATR(c.startIdx, c.endIdx, c.price[High], c.price[Low],
//                                c.price[Close], c.intParam(0), c.outBegIdx,
//                                c.outNBElement, c.realOut[0]);
//                 }});
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ta/common.h"

namespace ta::tool {

// Price columns a function takes, always in this order.
enum PriceInput : int { Open = 0, High, Low, Close, Volume, PriceInputCount };

enum class ParamKind { Integer, Real };
enum class OutputKind { Real, Integer };

struct Param {
    ParamKind kind;
    double defaultValue;  // used by the benchmark
};

// Everything one call needs. Only the slots the function uses are set:
// price[] by PriceInput, real[] holds the plain series inputs in the
// function's order, param[] the parameters in order (integers as whole
// numbers), and output k is realOut[k] or intOut[k] depending on its kind.
struct Call {
    int startIdx = 0;
    int endIdx = -1;
    const double* price[PriceInputCount] = {};
    const double* real[2] = {};
    double param[4] = {};
    int* outBegIdx = nullptr;
    int* outNBElement = nullptr;
    double* realOut[3] = {};
    int* intOut[3] = {};

    int intParam(int i) const { return static_cast<int>(param[i]); }
};

using Thunk = RetCode (*)(const Call&);

struct Function {
    std::string name;               // the case name (BOLL for BBANDS)
    std::vector<PriceInput> prices; // price columns used, in order
    int realInputs = 0;             // plain series inputs (named in cases)
    std::vector<Param> params;
    std::vector<OutputKind> outputs;
    Thunk call = nullptr;
};

class Registry {
public:
    // Throws std::logic_error on a duplicate name or a malformed entry.
    void add(Function function);
    const Function* find(std::string_view name) const;
    const std::vector<Function>& functions() const { return functions_; }

private:
    std::vector<Function> functions_;
};

// A registry holding every family compiled into the tool.
Registry buildRegistry();

void registerMath(Registry& registry);
void registerOverlap(Registry& registry);
void registerPrice(Registry& registry);
void registerStatistics(Registry& registry);
void registerMinmax(Registry& registry);
void registerMomentum(Registry& registry);
void registerVolatility(Registry& registry);
void registerVolume(Registry& registry);
void registerCycle(Registry& registry);
void registerCandles(Registry& registry);

}  // namespace ta::tool
