// The debug library reaches into what C code keeps for itself: the registry, the
// upvalues of C functions, the user values and metatables of full userdata and the
// stack slots of C functions. C code trusts those: the binding's closures their
// overload sets, an iterator its items, a returned pointer the object that keeps it
// alive, the io library a file's metatable, the package library the handles of the
// C libraries it loaded. A script that rewrote them could make the host read freed
// or foreign memory or call through a forged pointer, so those functions refuse
// C-owned state; everything Lua code owns stays as open as before. For the same reason
// the frames of C functions show neither their stack slots nor the function they run.
#include <climits>

#include <bind/kept.h>

#include "internal.h"

namespace bind::detail {

namespace {

// Registry keys of the library's own functions.
const char kSetUpvalueKey = 0;
const char kSetUserValueKey = 0;
const char kSetLocalKey = 0;
const char kSetMetatableKey = 0;
const char kGetMetatableKey = 0;
const char kGetLocalKey = 0;
const char kGetInfoKey = 0;

// debug.setupvalue(f, up, value)
int setUpvalue(lua_State* L) {
    if (lua_iscfunction(L, 1)) return luaL_error(L, "debug.setupvalue: the upvalues of a C function cannot be changed");
    return callKept(L, &kSetUpvalueKey);
}

// debug.setuservalue(udata, value): scripts make no full userdata of their own, so
// every one belongs to C code.
int setUserValue(lua_State* L) {
    if (lua_type(L, 1) == LUA_TUSERDATA) {
        return luaL_error(L, "debug.setuservalue: the value of a userdata cannot be changed");
    }
    return callKept(L, &kSetUserValueKey);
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
    return callKept(L, &kSetMetatableKey);
}

// debug.getmetatable(value): a userdata whose metatable is protected keeps it from
// scripts here too. Its finalizer and member lookup are C code's, for C code to call.
int getMetatable(lua_State* L) {
    luaL_checkany(L, 1);
    if (lua_type(L, 1) == LUA_TUSERDATA && luaL_getmetafield(L, 1, "__metatable") != LUA_TNIL) {
        return luaL_error(L, "debug.getmetatable: the metatable of this userdata is protected");
    }
    return callKept(L, &kGetMetatableKey);
}

// The thread a level-taking function of the library looks at, and where its level is.
lua_State* threadArgument(lua_State* L, int& levelArgument) {
    levelArgument = lua_isthread(L, 1) ? 2 : 1;
    return levelArgument == 2 ? lua_tothread(L, 1) : L;
}

// True when the frame at `level` of `thread` runs a C function. The level is taken as
// the library takes it (a level beyond the range of an int wraps there too).
bool isCFrame(lua_State* thread, lua_Integer level) {
    lua_Debug frame;
    return lua_getstack(thread, static_cast<int>(level), &frame) && lua_getinfo(thread, "S", &frame) &&
           frame.what[0] == 'C';
}

// debug.setlocal([thread,] level, local, value). Levels count as the library's own
// count them: the kept function runs in this function's frame, level 0 of the running
// thread. A level beyond the range of an int is out of range rather than wrapped onto
// another frame.
int setLocal(lua_State* L) {
    int levelArgument = 1;
    lua_State* thread = threadArgument(L, levelArgument);
    const lua_Integer level = luaL_checkinteger(L, levelArgument);
    luaL_checkinteger(L, levelArgument + 1);
    lua_Debug frame;
    if (level < 0 || level > INT_MAX || !lua_getstack(thread, static_cast<int>(level), &frame)) {
        return luaL_argerror(L, levelArgument, "level out of range");
    }
    if (isCFrame(thread, level)) {
        return luaL_error(L, "debug.setlocal: the locals of a C function cannot be changed");
    }
    return callKept(L, &kSetLocalKey);
}

// debug.getlocal([thread,] f, local): the stack slots of a C function's frame hold what
// C code works with (the binding's lookup tables, the data of its protected calls), so
// such a frame shows no locals at all, as if it had none.
int getLocal(lua_State* L) {
    int levelArgument = 1;
    lua_State* thread = threadArgument(L, levelArgument);
    if (!lua_isfunction(L, levelArgument)) {
        const lua_Integer level = luaL_checkinteger(L, levelArgument);
        luaL_checkinteger(L, levelArgument + 1);
        if (isCFrame(thread, level)) {
            lua_pushnil(L);
            return 1;
        }
    }
    return callKept(L, &kGetLocalKey);
}

// debug.getinfo([thread,] f [, what]): the function a C frame runs may be one that C
// code calls for itself and never handed to scripts (a protected step of the binding,
// the member lookup of its objects), so the answer about such a frame has no field
// func. Everything else is as the library answers.
int getInfo(lua_State* L) {
    int levelArgument = 1;
    lua_State* thread = threadArgument(L, levelArgument);
    const int count = callKept(L, &kGetInfoKey, 1);
    if (lua_istable(L, -1) && !lua_isfunction(L, levelArgument) &&
        isCFrame(thread, lua_tointeger(L, levelArgument))) {
        lua_pushnil(L);
        lua_setfield(L, -2, "func");
    }
    return count;
}

}  // namespace

void guardDebugLibrary(lua_State* L, int library) {
    replaceKeeping(L, library, "setupvalue", &kSetUpvalueKey, &setUpvalue);
    replaceKeeping(L, library, "setuservalue", &kSetUserValueKey, &setUserValue);
    replaceKeeping(L, library, "setlocal", &kSetLocalKey, &setLocal);
    replaceKeeping(L, library, "setmetatable", &kSetMetatableKey, &setMetatable);
    replaceKeeping(L, library, "getmetatable", &kGetMetatableKey, &getMetatable);
    replaceKeeping(L, library, "getlocal", &kGetLocalKey, &getLocal);
    replaceKeeping(L, library, "getinfo", &kGetInfoKey, &getInfo);
    library = lua_absindex(L, library);
    lua_pushcfunction(L, &refuseRegistry);
    lua_setfield(L, library, "getregistry");
}

}  // namespace bind::detail
