// Preparing a Lua state: the standard libraries and the class helpers that
// scripts expect before any class is registered.
#pragma once

#include <lua.hpp>

namespace bind {

// Opens the ten standard libraries one by one: base, package, coroutine,
// table, io, os, string, math, utf8 and debug (not bit32, which the Lua
// library's own luaL_openlibs adds when built with 5.2 compatibility).
// Returns the Lua status; on failure the error value is on top of the stack.
int openStandardLibraries(lua_State* L);

// Installs the globals `class`, `property` and `super`: a small class system
// for scripts (class 'Name'; class 'Derived' (Base); Name.field =
// property(get, set); super(...) inside __init calls the base's __init).
// Returns the Lua status; on failure the error value is on top of the stack.
int open(lua_State* L);

}  // namespace bind
