// The debug library reaches into what C code keeps for itself: the registry, the
// upvalues of C functions, the user values and metatables of full userdata and the
// stack slots of C functions. C code trusts those: the binding's closures their
// overload sets, an iterator its items, a returned pointer the object that keeps it
// alive, the io library a file's metatable, the package library the handles of the
// C libraries it loaded. A script that rewrote them could make the host read freed
// or foreign memory or call through a forged pointer, so those functions refuse
// C-owned state; everything Lua code owns stays as open as before.
#include <climits>

#include "internal.h"

namespace bind::detail {

namespace {

// Registry keys of the library's own setters.
const char kSetUpvalueKey = 0;
const char kSetUserValueKey = 0;
const char kSetLocalKey = 0;
const char kSetMetatableKey = 0;

int callOriginal(lua_State* L, const char& key) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, &key);
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// debug.setupvalue(f, up, value)
int setUpvalue(lua_State* L) {
    if (lua_iscfunction(L, 1)) return luaL_error(L, "debug.setupvalue: the upvalues of a C function cannot be changed");
    return callOriginal(L, kSetUpvalueKey);
}

// debug.setuservalue(udata, value): scripts make no full userdata of their own, so
// every one belongs to C code.
int setUserValue(lua_State* L) {
    if (lua_type(L, 1) == LUA_TUSERDATA) {
        return luaL_error(L, "debug.setuservalue: the value of a userdata cannot be changed");
    }
    return callOriginal(L, kSetUserValueKey);
}

// debug.getregistry()
int refuseRegistry(lua_State* L) {
    return luaL_error(L, "debug.getregistry: the registry belongs to C code");
}

// debug.setmetatable(value, table): the type of a full userdata is its metatable
// (a file handle is a userdata with the io library's), so it must not change.
int setMetatable(lua_State* L) {
    if (lua_type(L, 1) == LUA_TUSERDATA) {
        return luaL_error(L, "debug.setmetatable: the metatable of a userdata cannot be changed");
    }
    return callOriginal(L, kSetMetatableKey);
}

// debug.setlocal([thread,] level, local, value)
int setLocal(lua_State* L) {
    const int levelIndex = lua_isthread(L, 1) ? 2 : 1;
    lua_State* thread = levelIndex == 2 ? lua_tothread(L, 1) : L;
    lua_Debug frame;
    const lua_Integer level = luaL_checkinteger(L, levelIndex);
    if (level >= 0 && level < INT_MAX && lua_getstack(thread, static_cast<int>(level), &frame) &&
        lua_getinfo(thread, "S", &frame) && frame.what[0] == 'C') {
        return luaL_error(L, "debug.setlocal: the locals of a C function cannot be changed");
    }
    // On the running thread this function is one more level between the library's
    // setlocal and the frame the script means.
    if (thread == L) {
        lua_pushinteger(L, level + 1);
        lua_replace(L, levelIndex);
    }
    return callOriginal(L, kSetLocalKey);
}

void wrap(lua_State* L, int library, const char* name, const char& key, lua_CFunction guard) {
    lua_getfield(L, library, name);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &key);
    lua_pushcfunction(L, guard);
    lua_setfield(L, library, name);
}

}  // namespace

void guardDebugLibrary(lua_State* L, int library) {
    library = lua_absindex(L, library);
    wrap(L, library, "setupvalue", kSetUpvalueKey, &setUpvalue);
    wrap(L, library, "setuservalue", kSetUserValueKey, &setUserValue);
    wrap(L, library, "setlocal", kSetLocalKey, &setLocal);
    wrap(L, library, "setmetatable", kSetMetatableKey, &setMetatable);
    lua_pushcfunction(L, &refuseRegistry);
    lua_setfield(L, library, "getregistry");
}

}  // namespace bind::detail
