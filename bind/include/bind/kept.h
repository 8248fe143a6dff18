// Replacing a function of a standard library with a guard that checks or adjusts
// its call and hands the rest to the function it replaced.
//
//     bind::replaceKeeping(L, library, "setlocale", &kKey, &queryOnly);
//     ...
//     int queryOnly(lua_State* L) { ...; return bind::callKept(L, &kKey); }
//
// The replaced function is kept in the registry, where scripts cannot reach it. A
// script that calls the guard wrongly reads the same message as from the function
// itself: "script.lua:6: bad argument #1 to 'load' (...)".
#pragma once

#include <lua.hpp>

namespace bind {

// Replaces the field `name` of the table at `table` with the light C function
// `replacement`, keeping the value it held in the registry under `key`. Raises
// when memory runs out.
void replaceKeeping(lua_State* L, int table, const char* name, const void* key, lua_CFunction replacement);

// Calls the function kept under `key` with the values from `first` to the top of
// the stack as its arguments and returns the count of its results, which replace
// them; `results` adjusts that count as in lua_call, and the values below `first`
// stay. Called from the guard's own C
// function, the one the script called: the kept function's argument errors are
// raised again from there, with the script's position and the guard's name, as if
// the script had called the kept function itself. Other errors pass unchanged.
int callKept(lua_State* L, const void* key, int results = LUA_MULTRET, int first = 1);

}  // namespace bind
