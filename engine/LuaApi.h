// Registers the whole Lua API of the system (classes, methods, properties and the
// global functions) into a fresh Lua state.
#pragma once

struct lua_State;

void RegisterLuaApi(lua_State* L);
