// Replacing a function of a standard library with a guard that checks or adjusts
// its call and hands the rest to the function it replaced.
//
//     bind::replaceKeeping(L, library, "setlocale", &kKey, &queryOnly);
//     ...
//     int queryOnly(lua_State* L) { ...; return bind::callKept(L, &kKey); }
//
// The replaced function is kept in the registry, where scripts cannot reach it, and it
// runs inside the guard's own frame: it never stands on a Lua stack where a hook, the
// debug library, a traceback or a coroutine could catch it. A script that calls the
// guard wrongly reads the same message as from the function itself:
// "script.lua:6: bad argument #1 to 'load' (...)".
#pragma once

#include <lua.hpp>

namespace bind {

// Replaces the field `name` of the table at `table`, a C function, with the C function
// `replacement`, keeping the function it held in the registry under `key`. The guard
// gets the upvalues of the function it replaces (none for the standard libraries'
// plain functions), since the kept function reads them from the guard's frame. Raises
// when memory runs out or when the field holds no C function.
void replaceKeeping(lua_State* L, int table, const char* name, const void* key, lua_CFunction replacement);

// Runs the C function kept under `key` in the calling guard's frame, on the guard's
// whole stack as its arguments, and returns the count of its results, which are on top
// of the stack; `results` adjusts that count as in lua_call. Its errors, argument
// errors included, are raised from the guard's frame, worded as if the script had
// called the kept function itself.
int callKept(lua_State* L, const void* key, int results = LUA_MULTRET);

}  // namespace bind
