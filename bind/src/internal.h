// Pieces shared by the library's own source files.
#pragma once

#include <lua.hpp>

#include "catalogue.h"

namespace bind::detail {

// A registered class lives in a Lua state as a few tables. Its class table (the
// global) has the class's own metatable, which the registry also keeps under
// the class's tag; the metatables of its instances and a cache of the members
// scripts have looked up are made when first needed. Everything else is in the
// process-wide catalogue.

// Slots of a class's own metatable, next to __index, __pairs and __call.
inline constexpr int kShapeSlot = 1;      // light userdata: the class's current shape
inline constexpr int kLentMetaSlot = 2;   // metatable of lent instances (no __gc)
inline constexpr int kOwnedMetaSlot = 3;  // metatable of owned and shared instances
inline constexpr int kMembersSlot = 4;    // name -> method closure or property, filled on use

// Slots of an instance metatable, next to its metamethods.
inline constexpr int kInstanceClassSlot = 1;    // the class's own metatable
inline constexpr int kInstanceMembersSlot = 2;  // the members cache

// __gc of owned and shared instances: lets go of the object, once.
int collectInstance(lua_State* L);

// Runs `body` protected with `data`; leaves exactly one value: the result, or
// the error value (Lua's own message when memory ran out). Never raises.
bool runLeavingOne(lua_State* L, lua_CFunction body, void* data) noexcept;

// Pushes the class's own metatable; false (nothing pushed) when the class
// `tag` is not registered in this state.
bool pushClassMeta(lua_State* L, const void* tag);

// Pushes the metatable for an instance of `tag`, lent or owned, making it on
// first use; false (nothing pushed) when the class is not registered. Raises
// when memory runs out.
bool pushInstanceMeta(lua_State* L, const void* tag, bool owned);

// Pushes a closure calling the overload set.
void pushOverloads(lua_State* L, const OverloadSet* set);

// Calls the matching signature of `set` with the arguments on the stack;
// returns the count of results or raises.
int callOverloadSet(lua_State* L, const OverloadSet& set);

}  // namespace bind::detail
