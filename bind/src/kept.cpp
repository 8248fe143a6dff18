#include <bind/kept.h>

namespace bind {

// The kept function never becomes a value on a Lua stack: the guard calls its C
// function directly, inside the guard's own frame. A call hook, debug.getinfo, a
// traceback or a coroutine sees only the guard, so no script can catch the original
// and call it without its guard. Running in the guard's frame also words the kept
// function's argument errors as if the script had called it: luaL_argerror names
// the frame the script called and places it at the script's line.

void replaceKeeping(lua_State* L, int table, const char* name, const void* key, lua_CFunction replacement) {
    table = lua_absindex(L, table);
    lua_getfield(L, table, name);
    const int original = lua_gettop(L);
    if (lua_tocfunction(L, original) == nullptr) luaL_error(L, "bind: '%s' is not a C function to keep", name);
    // The guard carries the original's upvalues, so that the original, running in the
    // guard's frame, finds its own.
    int upvalues = 0;
    while (lua_getupvalue(L, original, upvalues + 1) != nullptr) ++upvalues;
    lua_pushcclosure(L, replacement, upvalues);
    lua_setfield(L, table, name);
    lua_rawsetp(L, LUA_REGISTRYINDEX, key);
}

int callKept(lua_State* L, const void* key, int results) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, key);
    const lua_CFunction kept = lua_tocfunction(L, -1);
    lua_pop(L, 1);
    if (kept == nullptr) return luaL_error(L, "bind: no function kept for this guard");
    const int count = kept(L);
    if (results == LUA_MULTRET || results == count) return count;
    if (count > results) {
        lua_pop(L, count - results);
    } else {
        luaL_checkstack(L, results - count, nullptr);
        for (int i = count; i < results; ++i) lua_pushnil(L);
    }
    return results;
}

}  // namespace bind
