#include <bind/call.h>

#include <cstdio>
#include <cstring>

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

int runSetUpStep(lua_State* L, lua_CFunction body) {
    const int top = lua_gettop(L);
    const int status = runProtected(L, body);
    if (status == LUA_OK) lua_settop(L, top);
    return status;
}

int collectGarbage(lua_State* L) {
    return runProtected(L, &collectBody);
}

std::string errorText(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TSTRING: {
            // A string is returned as it is stored: nothing is allocated.
            std::size_t size = 0;
            const char* text = lua_tolstring(L, index, &size);
            return std::string(text, size);
        }
        case LUA_TNUMBER: {
            char text[64];  // room for any number Lua writes (44 bytes at most)
            if (lua_isinteger(L, index)) {
                lua_integer2str(text, sizeof text, lua_tointeger(L, index));
                return text;
            }
            lua_number2str(text, sizeof text, lua_tonumber(L, index));
            // Written like an integer: Lua adds ".0" to tell a float.
            if (text[std::strspn(text, "-0123456789")] == '\0') std::strcat(text, ".0");
            return text;
        }
        default:
            return std::string();
    }
}

bool readBoolean(lua_State* L, int index, bool& value) {
    if (lua_type(L, index) != LUA_TBOOLEAN) return false;
    value = lua_toboolean(L, index) != 0;
    return true;
}

}  // namespace bind
