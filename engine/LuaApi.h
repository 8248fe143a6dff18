// Registers the whole Lua API of the system (classes, methods, properties and the
// global functions) into a fresh Lua state. Returns the Lua status; on failure (memory
// ran out) the error value is on top of the stack.
#pragma once

struct lua_State;

int RegisterLuaApi(lua_State* L);
