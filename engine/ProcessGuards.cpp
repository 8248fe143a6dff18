#include "engine/ProcessGuards.h"

#include <lua.hpp>

#include <bind/call.h>
#include <bind/kept.h>

namespace {

// Registry key of the os library's own setlocale, which answers the queries.
const char ORIGINAL_SETLOCALE = 0;

int RefuseExit(lua_State* L) {
    return luaL_error(L, "os.exit cannot end the terminal; a strategy ends itself with terminate");
}

// os.setlocale([locale [, category]]): the arguments are checked as Lua's own checks
// them, so a wrong call fails the same way.
int QueryLocaleOnly(lua_State* L) {
    static const char* const categories[] = {"all", "collate", "ctype", "monetary", "numeric", "time", nullptr};
    luaL_optstring(L, 1, nullptr);
    luaL_checkoption(L, 2, "all", categories);
    if (!lua_isnoneornil(L, 1)) {
        lua_pushnil(L);
        return 1;
    }
    return bind::callKept(L, &ORIGINAL_SETLOCALE, 1);
}

int Guard(lua_State* L) {
    // The library's own table, whatever the global `os` holds by now.
    luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    if (lua_getfield(L, -1, LUA_OSLIBNAME) != LUA_TTABLE)
        return 0;
    bind::replaceKeeping(L, -1, "setlocale", &ORIGINAL_SETLOCALE, &QueryLocaleOnly);
    lua_pushcfunction(L, &RefuseExit);
    lua_setfield(L, -2, "exit");
    return 0;
}

}  // namespace

int GuardTheProcess(lua_State* L) {
    return bind::runSetUpStep(L, &Guard);
}
