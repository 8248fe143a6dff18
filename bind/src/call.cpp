#include <bind/call.h>

namespace bind {

namespace {

int collectBody(lua_State* L) {
    lua_gc(L, LUA_GCCOLLECT, 0);
    return 0;
}

}  // namespace

int runProtected(lua_State* L, lua_CFunction body, void* data) {
    if (!lua_checkstack(L, 2)) return LUA_ERRMEM;
    lua_pushcfunction(L, body);
    lua_pushlightuserdata(L, data);
    return lua_pcall(L, 1, LUA_MULTRET, 0);
}

int collectGarbage(lua_State* L) {
    return runProtected(L, &collectBody);
}

bool readBoolean(lua_State* L, int index, bool& value) {
    if (lua_type(L, index) != LUA_TBOOLEAN) return false;
    value = lua_toboolean(L, index) != 0;
    return true;
}

}  // namespace bind
