// One host price event delivered to 1, 10 and 100 strategies, through a panel's real
// services, against the same number of plain Lua states each called the same way. Each
// strategy is loaded from a script file, subscribes to the instrument's price in
// Initialize, and its OnPrice reads the price's last; after the call the host collects
// its state in full. A plain Lua state has the standard libraries only, the C
// library's allocator instead of a strategy's pool of small blocks, and an OnPrice that
// reads `last` of a Lua table it holds, its strategy argument nil: no object is pushed
// and no member looked up. It is called and collected the same way. The difference is
// what the API, the binding (the price object and its lookup, the strategy object) and
// the strategy's allocator cost on every event, beside the floor of a Lua call and a
// collection. "events/s" is the rate of host price events (each reaching every
// strategy) in CPU time of the benchmark's thread; "heap" the Lua heap of one state, in
// bytes, after a full collection.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/event.h>
#include <wx/ffile.h>

#include "BenchPanel.h"
#include "LuaStates.h"
#include "TempDir.h"
#include "engine/Strategy.h"
#include "engine/records/Instrument.h"
#include "engine/records/Price.h"
#include "host/StandInHost.h"

namespace {

constexpr const char* kOnPrice = "function OnPrice(s, p, n, f) last = p.last end\n";
constexpr const char* kSubscribe =
    "function Initialize(s) return s:subscribePrice('X', 'A') end\n";

// One host price event per iteration.
void CountEvents(benchmark::State& state) {
    state.counters["events/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Writes a script into the folder; its path, or empty when it could not be written.
std::string WriteScript(const TempDir& folder, const std::string& name, const std::string& text) {
    const std::string file = folder.File(name);
    wxFFile out(file, "w");
    if (folder.path.empty() || !out.IsOpened() || !out.Write(text))
        return std::string();
    return file;
}

// `count` strategies loaded, started and subscribed to one instrument's price, which
// the host has handed to each subscription.
class LoadedStrategies {
public:
    explicit LoadedStrategies(int count) {
        Instrument* instrument = panel.host.AddInstrument("A", "X");
        price = panel.host.Own<Price>();
        price->instrument = instrument;
        price->last = 100.5;
        const std::string script =
            WriteScript(folder, "strategy.lua", std::string(kSubscribe) + kOnPrice);
        for (int index = 0; index < count; ++index) {
            strategies.push_back(std::make_unique<Strategy>(&panel));
            Strategy& strategy = *strategies.back();
            strategy.scriptPath = script;
            if (script.empty() || !strategy.Load() || !strategy.Initialize())
                return;
        }
        for (const auto* call : panel.host.Subscriptions("price"))
            call->callback(price);
        ready = panel.hub.Market().priceSubscribers[price].size() == strategies.size();
    }

    // Closes the states while the panel they use stands.
    ~LoadedStrategies() {
        for (auto& strategy : strategies)
            strategy->CloseLuaState();
    }

    BenchPanel panel;
    TempDir folder;
    Price* price = nullptr;
    std::vector<std::unique_ptr<Strategy>> strategies;
    bool ready = false;
};

void DispatchLoaded(benchmark::State& state) {
    LoadedStrategies loaded(static_cast<int>(state.range(0)));
    if (!loaded.ready) {
        state.SkipWithError("the strategies could not be loaded and subscribed");
        return;
    }
    MarketDataServices& market = loaded.panel.hub.Market();
    for (auto _ : state)
        market.OnPriceEvent(loaded.price, 1, 0);
    if (!loaded.panel.events.empty())
        state.SkipWithError("a strategy reported an error");
    CountEvents(state);
    state.counters["heap"] = HeapBytes(loaded.strategies.front()->luaState);
}

// ---- plain Lua states ----------------------------------------------------------------

// Runs a chunk of the script; raises on failure.
void RunChunk(lua_State* L, const char* text) {
    if (luaL_loadstring(L, text) != LUA_OK)
        lua_error(L);
    lua_call(L, 0, 0);
}

int DefinePlain(lua_State* L) {
    RunChunk(L, "price = {last = 100.5}");
    RunChunk(L, kOnPrice);
    return 0;
}

// The host's call of OnPrice(s, p, n, f) and the full collection after it, in one
// protected call as in a strategy; `s` is nil, having no strategy object.
int CallPlain(lua_State* L) {
    lua_getglobal(L, "OnPrice");
    lua_pushnil(L);
    lua_getglobal(L, "price");
    lua_pushinteger(L, 1);
    lua_pushboolean(L, 1);
    lua_call(L, 4, 0);
    lua_gc(L, LUA_GCCOLLECT, 0);
    return 0;
}

void DispatchPlain(benchmark::State& state) {
    std::vector<LuaState> plain;
    for (int index = 0; index < state.range(0); ++index) {
        plain.push_back(NewBareState());
        if (!plain.back() || bind::runProtected(plain.back().get(), &DefinePlain) != LUA_OK) {
            state.SkipWithError("a plain Lua state could not be prepared");
            return;
        }
        lua_settop(plain.back().get(), 0);
    }
    for (auto _ : state) {
        for (const LuaState& L : plain) {
            if (bind::runProtected(L.get(), &CallPlain) != LUA_OK) {
                state.SkipWithError("OnPrice failed in a plain Lua state");
                return;
            }
        }
    }
    CountEvents(state);
    state.counters["heap"] = HeapBytes(plain.front().get());
}

void StrategyCounts(benchmark::internal::Benchmark* bench) {
    bench->RangeMultiplier(10)->Range(1, 100)->ArgName("strategies");
    bench->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(DispatchLoaded)->Name("Dispatch/Loaded")->Apply(StrategyCounts);
BENCHMARK(DispatchPlain)->Name("Dispatch/PlainLua")->Apply(StrategyCounts);
