// A loaded strategy whose indicator methods are called the way scripts call them: from
// Lua chunks, or with arrays that the test owns and then compares.
#pragma once

#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <bind/call.h>

#include "LogJournal.h"
#include "TempFolder.h"
#include "TestOwner.h"
#include "engine/Strategy.h"
#include "engine/arrays/DoubleArray.h"
#include "engine/arrays/Integer.h"
#include "engine/arrays/IntegerArray.h"

// run(chunk, strategy): runs a chunk that receives the strategy as `...`, giving its
// result as text or "error: " and the message. ramp(n, from, step) makes a DoubleArray.
// arg(value) collects one argument; invoke(strategy, name) calls the method with the
// collected arguments and gives "true", "false" or "error: " and the message.
inline const char* const kIndicatorHelpers = R"(
function run(text, strategy)
  local ok, result = pcall(load(text), strategy)
  if ok then return tostring(result) end
  return 'error: ' .. tostring(result)
end

-- n elements from, from + step, ...
function ramp(n, from, step)
  local a = DoubleArray()
  a:resize(n)
  for i = 0, n - 1 do a:set(i, from + step * i) end
  return a
end

local collected = {}
function arg(value) collected[#collected + 1] = value end
function invoke(strategy, name)
  local arguments = collected
  collected = {}
  local ok, result = pcall(strategy[name], strategy, table.unpack(arguments, 1, #arguments))
  if ok then return tostring(result) end
  return 'error: ' .. tostring(result)
end
)";

class IndicatorFixture : public ::testing::Test {
protected:
    IndicatorFixture() : strategy(&owner) {}

    void SetUp() override {
        strategy.scriptPath = folder.Write("Indicators.lua", kIndicatorHelpers);
        ASSERT_TRUE(strategy.Load());
        L = strategy.luaState;
        journal.lines.clear();
    }

    std::string Run(const std::string& chunk) {
        const int top = lua_gettop(L);
        EXPECT_EQ(bind::callGlobal(L, {"run", 1, false}, chunk.c_str(), &strategy),
                  bind::CallStatus::Called);
        std::string result = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<no result>";
        lua_settop(L, top);
        return result;
    }

    // Pushes one argument of the next invoke: an array, an Integer, a number, nil (null).
    template <class T>
    void Arg(T value) {
        EXPECT_EQ(bind::callGlobal(L, {"arg", 0, false}, value), bind::CallStatus::Called);
    }

    // Calls a method of the strategy from Lua with these arguments.
    template <class... A>
    std::string Call(const char* method, A... arguments) {
        (Arg(arguments), ...);
        return Invoke(method);
    }

    std::string Invoke(const char* method) {
        const int top = lua_gettop(L);
        EXPECT_EQ(bind::callGlobal(L, {"invoke", 1, false}, &strategy, method),
                  bind::CallStatus::Called);
        std::string result = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<no result>";
        lua_settop(L, top);
        return result;
    }

    static std::string FailureLine(const std::string& level, const std::string& name) {
        return level + "|[Strategy] TALIB::" + name + ":error on TALIB function call";
    }

    TempFolder folder;
    LogJournal journal;
    TestOwner owner;
    Strategy strategy;
    lua_State* L = nullptr;
};

// Equal values, or both not a number.
inline bool SameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

inline DoubleArray ArrayOf(const std::vector<double>& values) {
    DoubleArray array;
    array.values() = values;
    return array;
}

// Bars that move like prices: high and low enclose open and close, volume stays positive.
struct PriceSeries {
    explicit PriceSeries(int n) {
        for (int k = 0; k < n; ++k) {
            const double base = 100 + 10 * std::sin(k * 0.13) + 0.05 * k + 3 * std::sin(k * 0.71);
            const double o = base + 1.5 * std::sin(k * 1.7);
            const double c = base + 1.5 * std::cos(k * 1.3);
            open.push_back(o);
            close.push_back(c);
            high.push_back(std::max(o, c) + 0.5 + 0.8 * std::fabs(std::sin(k * 0.9)));
            low.push_back(std::min(o, c) - 0.5 - 0.7 * std::fabs(std::cos(k * 1.1)));
            volume.push_back(1000 + 400 * std::sin(k * 0.37) + 10 * k);
            // Inside (0, 1) so that every math transform is defined; the second series
            // stays between 2 and 22 so that it divides and serves as periods.
            unit.push_back(0.5 + 0.4 * std::sin(k * 0.21) * std::cos(k * 0.05));
            periods.push_back(2 + 20 * (0.5 + 0.5 * std::sin(k * 0.3)));
        }
    }

    std::vector<double> open, high, low, close, volume, unit, periods;
};
