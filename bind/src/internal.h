// Pieces shared by the library's own source files.
#pragma once

#include <lua.hpp>

#include "catalogue.h"

namespace bind::detail {

// A registered class lives in a Lua state as its class table: the global, which
// the registry also keeps under the class's tag. The class table holds only what
// scripts give it: scripts reach it, raw access included. What the binding reads
// through, the class's current shape and, once scripts use the class, a cache of the
// members looked up so far (name -> method closure or property token), is in the
// class's record, found by the class table's identity (class_records.h). The metatables of its
// instances, made on first use, are kept in the registry under the keys beside the
// tag. Everything else is in the process-wide catalogue.

// Slots of an instance metatable, next to its metamethods.
inline constexpr int kInstanceClassSlot = 1;    // the class table
inline constexpr int kInstanceMembersSlot = 2;  // the members cache
inline constexpr int kInstanceMarkSlot = 3;     // the binding's mark, see class_registry.cpp

// Raises Lua's own error for memory that ran out.
inline int raiseNoMemory(lua_State* L) {
    lua_pushliteral(L, "not enough memory");
    return lua_error(L);
}

// __gc of instances that hold their object: lets go of it, once.
int collectInstance(lua_State* L);

// Pushes the error for using the instance at `index`, whose finalizer has let go of
// its object; raiseReleased raises it.
void pushReleased(lua_State* L, int index);
inline int raiseReleased(lua_State* L, int index) {
    pushReleased(L, index);
    return lua_error(L);
}

// Runs `body` protected with `data`; leaves exactly one value: the result, or
// the error value (Lua's own message when memory ran out). Never raises.
bool runLeavingOne(lua_State* L, lua_CFunction body, void* data) noexcept;

// The shape of the class `tag` in this state; null when it is not registered.
const ClassShape* registeredShape(lua_State* L, const void* tag);

// Pushes the metatable for an instance of `tag`, lent or owned, making it on
// first use; false (nothing pushed) when the class is not registered. Raises
// when memory runs out.
bool pushInstanceMeta(lua_State* L, const void* tag, bool owned);

// Makes the debug library's table at `library` refuse to hand out or rewrite what C
// code keeps for itself: the registry, upvalues of C functions, user values and
// metatables of userdata, locals of C frames; and keep protected metatables of
// userdata from scripts.
void guardDebugLibrary(lua_State* L, int library);

// Pushes a closure calling the overload set.
void pushOverloads(lua_State* L, const OverloadSet* set);

// Calls the matching signature of `set` with the arguments on the stack;
// returns the count of results or raises.
int callOverloadSet(lua_State* L, const OverloadSet& set);

}  // namespace bind::detail
