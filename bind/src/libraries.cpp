/*
 * Opens the standard libraries into a state inside a protected call, each one also set as a
 * global, and guards the debug library as it is opened; openStandardLibraries returns the call's
 * Lua status.
 */
#include <bind/call.h>
#include <bind/state.h>

#include "internal.h"

namespace bind {

namespace {

// The libraries scripts get, in the order they are opened.
constexpr luaL_Reg kStandardLibraries[] = {
    {"_G", luaopen_base},
    {LUA_LOADLIBNAME, luaopen_package},
    {LUA_COLIBNAME, luaopen_coroutine},
    {LUA_TABLIBNAME, luaopen_table},
    {LUA_IOLIBNAME, luaopen_io},
    {LUA_OSLIBNAME, luaopen_os},
    {LUA_STRLIBNAME, luaopen_string},
    {LUA_MATHLIBNAME, luaopen_math},
    {LUA_UTF8LIBNAME, luaopen_utf8},
    {LUA_DBLIBNAME, luaopen_debug},
};

int openLibraries(lua_State* L) {
    for (const luaL_Reg& library : kStandardLibraries) {
        luaL_requiref(L, library.name, library.func, 1);
        // luaL_requiref has left the module on top, so guardDebugLibrary works on the very table
        // that scripts get as the debug global.
        if (library.func == luaopen_debug) detail::guardDebugLibrary(L, -1);
        lua_pop(L, 1);
    }
    return 0;
}

}  // namespace

int openStandardLibraries(lua_State* L) {
    const int top = lua_gettop(L);
    const int status = runProtected(L, &openLibraries);
    // The stack goes back to its old top only on success, dropping anything the libraries left; on
    // failure it stays as runProtected left it.
    if (status == LUA_OK) lua_settop(L, top);
    return status;
}

}  // namespace bind
