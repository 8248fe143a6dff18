// The Lua side of a registered class: its metatable (kept in the registry
// under the class's tag), the members table behind it and the global class
// table.
#include <bind/class.h>
#include <bind/function.h>

#include "internal.h"

namespace bind::detail {

namespace {

// A property, kept in the members table under its name (methods are the
// closures there; everything else is a property).
struct Property {
    Entry get;
    Entry set;
    bool writable;
};

// The key as text; a key that is not a string is converted on a new slot.
const char* keyText(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TSTRING ? lua_tostring(L, index) : luaL_tolstring(L, index, nullptr);
}

// __index once a class has properties: (object, key). Methods and unknown
// names come straight from the members table.
int indexMembers(lua_State* L) {
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TUSERDATA) return 1;
    const auto* property = static_cast<const Property*>(lua_touserdata(L, -1));
    int results = property->get.invoke(L, property->get);
    if (results == kNoMatch) results = pushNoMatch(L, &property->get, 1, lua_tostring(L, 2));
    if (results < 0) return lua_error(L);
    return results;
}

// __newindex: (object, key, value). Only properties can be written: a value
// stored anywhere else would be lost, since every read of an object makes a
// new userdata.
int assignMembers(lua_State* L) {
    lua_settop(L, 3);
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TUSERDATA) {
        lua_pushfstring(L, "class '%s' has no property '%s'", lua_tostring(L, lua_upvalueindex(2)), keyText(L, 2));
        return lua_error(L);
    }
    const auto* property = static_cast<const Property*>(lua_touserdata(L, -1));
    if (!property->writable) {
        lua_pushfstring(L, "property '%s' of class '%s' is read-only", lua_tostring(L, 2),
                        lua_tostring(L, lua_upvalueindex(2)));
        return lua_error(L);
    }
    // Setters read the object at 1 and the value at 2: (object, value, property, key).
    lua_pushvalue(L, 2);
    lua_remove(L, 2);
    int results = property->set.invoke(L, property->set);
    if (results == kNoMatch) results = pushNoMatch(L, &property->set, 1, lua_tostring(L, 4));
    if (results < 0) return lua_error(L);
    return 0;
}

// Pushes the metatable of a registered class; registration always comes first.
void pushRegisteredMetatable(lua_State* L, const void* tag) {
    if (!pushMetatable(L, tag)) luaL_error(L, "bind: class used before it was registered");
}

}  // namespace

void registerClass(lua_State* L, const void* tag, const char* name) {
    if (pushMetatable(L, tag)) {
        lua_pop(L, 1);
        return;
    }
    lua_createtable(L, 2, 6);
    const int metatable = lua_gettop(L);
    lua_pushstring(L, name);
    lua_setfield(L, metatable, "__name");
    lua_pushcfunction(L, &collectInstance);
    lua_setfield(L, metatable, "__gc");
    // Scripts cannot reach the metatable, so they cannot take an owned
    // object's finalizer away or swap the member lookup of every instance.
    lua_pushboolean(L, 0);
    lua_setfield(L, metatable, "__metatable");

    lua_newtable(L);
    const int members = lua_gettop(L);
    lua_pushvalue(L, members);
    lua_rawseti(L, metatable, kMembersSlot);
    // Until the class has a property, member lookup is a plain table lookup.
    lua_pushvalue(L, members);
    lua_setfield(L, metatable, "__index");
    lua_pushvalue(L, members);
    lua_pushstring(L, name);
    lua_pushcclosure(L, &assignMembers, 2);
    lua_setfield(L, metatable, "__newindex");
    lua_pop(L, 1);

    lua_newtable(L);
    const int classTable = lua_gettop(L);
    lua_pushvalue(L, classTable);
    lua_rawseti(L, metatable, kClassTableSlot);
    lua_newtable(L);
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, classTable);
    lua_setglobal(L, name);

    lua_rawsetp(L, LUA_REGISTRYINDEX, tag);
}

void addMethod(lua_State* L, const void* tag, const char* name, const Entry& entry) {
    pushRegisteredMetatable(L, tag);
    lua_rawgeti(L, -1, kMembersSlot);
    addOverload(L, -1, name, name, entry);
    // The class table offers the same closure: Class.method(object, ...).
    lua_rawgeti(L, -2, kClassTableSlot);
    lua_pushstring(L, name);
    lua_pushvalue(L, -1);
    lua_rawget(L, -4);
    lua_rawset(L, -3);
    lua_pop(L, 3);
}

void addConstructor(lua_State* L, const void* tag, const Entry& entry) {
    pushRegisteredMetatable(L, tag);
    const int metatable = lua_gettop(L);
    lua_rawgeti(L, metatable, kClassTableSlot);
    lua_getmetatable(L, -1);
    lua_pushliteral(L, "__name");
    lua_rawget(L, metatable);
    addOverload(L, -2, "__call", lua_tostring(L, -1), entry);
    lua_settop(L, metatable - 1);
}

void addProperty(lua_State* L, const void* tag, const char* name, const Entry& getter, const Entry* setter) {
    pushRegisteredMetatable(L, tag);
    const int metatable = lua_gettop(L);
    lua_rawgeti(L, metatable, kMembersSlot);
    const int members = lua_gettop(L);
    lua_pushstring(L, name);
    auto* property = static_cast<Property*>(lua_newuserdata(L, sizeof(Property)));
    *property = Property{getter, setter != nullptr ? *setter : Entry{}, setter != nullptr};
    lua_rawset(L, members);
    lua_pushvalue(L, members);
    lua_pushcclosure(L, &indexMembers, 1);
    lua_setfield(L, metatable, "__index");
    lua_settop(L, metatable - 1);
}

void addGlobalFunction(lua_State* L, const char* name, const Entry& entry) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    addOverload(L, -1, name, name, entry);
    lua_pop(L, 1);
}

}  // namespace bind::detail
