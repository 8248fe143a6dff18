// Lua states the benchmarks compare: one prepared as a strategy's state is before its
// script runs, and a bare one with the standard libraries only.
#pragma once

#include <memory>

#include <lua.hpp>

#include <bind/bind.h>

#include "engine/LuaApi.h"
#include "engine/TextChunks.h"

using LuaState = std::unique_ptr<lua_State, decltype(&lua_close)>;

// Null when a step failed (memory ran out).
inline LuaState NewBareState() {
    LuaState state(luaL_newstate(), &lua_close);
    if (state && bind::openStandardLibraries(state.get()) != LUA_OK)
        state.reset();
    if (state)
        lua_settop(state.get(), 0);
    return state;
}

// The same steps, in the same order, as a strategy's load takes.
inline LuaState NewApiState() {
    LuaState state = NewBareState();
    if (!state)
        return state;
    lua_State* L = state.get();
    int status = bind::open(L);
    if (status == LUA_OK)
        status = RestrictToTextChunks(L);
    if (status == LUA_OK)
        status = RegisterLuaApi(L);
    if (status != LUA_OK)
        state.reset();
    else
        lua_settop(L, 0);
    return state;
}

// The bytes the Lua heap holds after a full collection.
inline double HeapBytes(lua_State* L) {
    bind::collectGarbage(L);
    lua_settop(L, 0);  // a finalizer's error, if one raised
    return lua_gc(L, LUA_GCCOUNT, 0) * 1024.0 + lua_gc(L, LUA_GCCOUNTB, 0);
}
