// A full collection of a strategy's Lua state, against one of a bare state. The host
// collects every strategy's state after each script callback, so whatever the API
// keeps in the Lua heap is walked again after every callback. Neither state holds
// script data: the difference is the API's registration. Counters: "heap", the Lua
// heap in bytes after a full collection, and on the Api run "api_heap", the share of
// it the API adds to a bare state.
//
// The collection runs in a protected call, as the host runs it.
#include <benchmark/benchmark.h>

#include "LuaStates.h"

namespace {

void Collect(benchmark::State& state, lua_State* L) {
    for (auto _ : state) {
        if (bind::collectGarbage(L) != LUA_OK) {
            state.SkipWithError("the collection failed");
            return;
        }
    }
    state.counters["heap"] = HeapBytes(L);
}

void CollectionApi(benchmark::State& state) {
    const LuaState api = NewApiState();
    const LuaState bare = NewBareState();
    if (!api || !bare) {
        state.SkipWithError("a Lua state could not be prepared");
        return;
    }
    Collect(state, api.get());
    state.counters["api_heap"] = HeapBytes(api.get()) - HeapBytes(bare.get());
}

void CollectionBare(benchmark::State& state) {
    const LuaState bare = NewBareState();
    if (!bare) {
        state.SkipWithError("a Lua state could not be prepared");
        return;
    }
    Collect(state, bare.get());
}

}  // namespace

BENCHMARK(CollectionApi)->Name("Collection/Api")->Unit(benchmark::kMicrosecond);
BENCHMARK(CollectionBare)->Name("Collection/Bare")->Unit(benchmark::kMicrosecond);
