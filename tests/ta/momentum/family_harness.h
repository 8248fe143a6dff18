// Calls the momentum, volatility, volume and cycle functions through the
// tool's registry, so table tests can treat them uniformly: generated bars,
// any start/end, parameters, and outputs that may be the input arrays.
#pragma once

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "registry.h"

namespace ta::testing {

inline const std::vector<std::string>& familyFunctions() {
    static const std::vector<std::string> names = {
        "RSI",      "CMO",      "MOM",     "ROC",      "ROCP",      "ROCR",
        "ROCR100",  "TRIX",     "APO",     "PPO",      "MACD",      "MACDFIX",
        "STOCHF",   "STOCHRSI", "PLUS_DM", "MINUS_DM", "AROON",     "AROONOSC",
        "PLUS_DI",  "MINUS_DI", "DX",      "ADX",      "ADXR",      "CCI",
        "WILLR",    "ULTOSC",   "BOP",     "MFI",      "SAR",       "TRANGE",
        "ATR",      "NATR",     "AD",      "ADOSC",    "OBV",       "HT_DCPERIOD",
        "HT_PHASOR", "HT_DCPHASE", "HT_SINE", "HT_TRENDLINE", "HT_TRENDMODE"};
    return names;
}

// A random walk in quarter steps, so equal highs, equal lows and flat bars
// occur often enough to exercise ties and zero ranges.
struct Bars {
    std::vector<double> column[tool::PriceInputCount];

    explicit Bars(int count, unsigned seed = 7) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> step(-4, 4);
        std::uniform_int_distribution<int> wick(0, 3);
        std::uniform_int_distribution<int> volume(0, 5000);
        for (auto& values : column) values.resize(count);
        double close = 100.0;
        for (int i = 0; i < count; ++i) {
            const double open = close;
            close = std::max(1.0, close + 0.25 * step(random));
            column[tool::Open][i] = open;
            column[tool::High][i] = std::max(open, close) + 0.25 * wick(random);
            column[tool::Low][i] = std::min(open, close) - 0.25 * wick(random);
            column[tool::Close][i] = close;
            column[tool::Volume][i] = 100.0 * volume(random);
        }
    }
    int size() const { return static_cast<int>(column[tool::Close].size()); }
};

struct Result {
    int ret = -1;
    int begIdx = -7;
    int nbElement = -7;
    std::vector<std::vector<double>> reals;
    std::vector<std::vector<int>> ints;
};

inline const tool::Registry& registry() {
    static const tool::Registry instance = tool::buildRegistry();
    return instance;
}

inline const tool::Function& lookUp(const std::string& name) {
    const tool::Function* function = registry().find(name);
    if (function == nullptr) throw std::runtime_error(name + " is not registered");
    return *function;
}

// The function's inputs in call order: its price columns, then its plain
// series (always the close, like the benchmark does).
inline std::vector<double*> inputSlots(const tool::Function& function, Bars& bars) {
    std::vector<double*> inputs;
    for (tool::PriceInput price : function.prices) inputs.push_back(bars.column[price].data());
    for (int i = 0; i < function.realInputs; ++i)
        inputs.push_back(bars.column[tool::Close].data());
    return inputs;
}

// Runs `name` over bars[startIdx..endIdx] with `params` (defaults when empty).
// With aliasOutput >= 0 that output (a real one) is written into the input
// array inputSlots()[aliasSlot] of `bars` and read back from there.
inline Result run(const std::string& name, Bars& bars, int startIdx, int endIdx,
                  std::vector<double> params = {}, int aliasOutput = -1,
                  int aliasSlot = -1) {
    const tool::Function& function = lookUp(name);
    if (params.empty())
        for (const tool::Param& param : function.params) params.push_back(param.defaultValue);
    tool::Call call;
    call.startIdx = startIdx;
    call.endIdx = endIdx;
    for (tool::PriceInput price : function.prices) call.price[price] = bars.column[price].data();
    for (int i = 0; i < function.realInputs; ++i) call.real[i] = bars.column[tool::Close].data();
    for (size_t i = 0; i < params.size(); ++i) call.param[i] = params[i];
    double* aliased = aliasOutput >= 0 ? inputSlots(function, bars).at(aliasSlot) : nullptr;

    Result result;
    const size_t size = static_cast<size_t>(bars.size()) + 1;
    result.reals.resize(function.outputs.size());
    result.ints.resize(function.outputs.size());
    for (size_t k = 0; k < function.outputs.size(); ++k) {
        if (function.outputs[k] == tool::OutputKind::Real) {
            result.reals[k].assign(size, -12345.0);
            call.realOut[k] =
                static_cast<int>(k) == aliasOutput ? aliased : result.reals[k].data();
        } else {
            result.ints[k].assign(size, -12345);
            call.intOut[k] = result.ints[k].data();
        }
    }
    call.outBegIdx = &result.begIdx;
    call.outNBElement = &result.nbElement;
    result.ret = function.call(call);
    if (aliased != nullptr && result.ret == 0)
        result.reals[aliasOutput].assign(aliased, aliased + result.nbElement);
    // Only the computed values count.
    for (auto& values : result.reals)
        if (!values.empty()) values.resize(std::max(0, result.nbElement));
    for (auto& values : result.ints)
        if (!values.empty()) values.resize(std::max(0, result.nbElement));
    return result;
}

}  // namespace ta::testing
