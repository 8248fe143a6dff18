// Pieces shared by the library's own source files.
#pragma once

#include <lua.hpp>

namespace bind::detail {

// Slots of a class metatable, next to its metamethods.
inline constexpr int kMembersSlot = 1;     // name -> method closure or property
inline constexpr int kClassTableSlot = 2;  // the global class table

// __gc of every instance: deletes an object that the Lua state owns, once.
int collectInstance(lua_State* L);

// Runs `body` protected with `data`; leaves exactly one value: the result, or
// the error value (Lua's own message when memory ran out). Never raises.
bool runLeavingOne(lua_State* L, lua_CFunction body, void* data) noexcept;

// Pushes the metatable of the class `tag`; false (nothing pushed) when the
// class is not registered.
bool pushMetatable(lua_State* L, const void* tag);

}  // namespace bind::detail
