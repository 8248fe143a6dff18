#include <bind/kept.h>

#include <cstdlib>
#include <cstring>

namespace bind {

namespace {

// An argument error raised by a C function that C code called reads
// "bad argument #2 to '?' (number expected, got nil)": no position, since its caller
// is C, and whatever name its value could be found by. Gives the argument's number
// and where its explanation starts and ends in `text`.
bool readArgumentError(const char* text, int& argument, const char*& first, const char*& last) {
    static constexpr char kHead[] = "bad argument #";
    if (std::strncmp(text, kHead, sizeof kHead - 1) != 0) return false;
    char* rest = nullptr;
    const long number = std::strtol(text + sizeof kHead - 1, &rest, 10);
    if (number <= 0 || number > 255 || std::strncmp(rest, " to '", 5) != 0) return false;
    const char* open = std::strstr(rest + 5, "' (");
    const std::size_t length = std::strlen(text);
    if (open == nullptr || text[length - 1] != ')') return false;
    argument = static_cast<int>(number);
    first = open + 3;
    last = text + length - 1;
    return first <= last;
}

}  // namespace

void replaceKeeping(lua_State* L, int table, const char* name, const void* key, lua_CFunction replacement) {
    table = lua_absindex(L, table);
    lua_getfield(L, table, name);
    lua_rawsetp(L, LUA_REGISTRYINDEX, key);
    lua_pushcfunction(L, replacement);
    lua_setfield(L, table, name);
}

int callKept(lua_State* L, const void* key, int results, int first) {
    const int arguments = lua_gettop(L) - first + 1;
    lua_rawgetp(L, LUA_REGISTRYINDEX, key);
    lua_insert(L, first);
    if (lua_pcall(L, arguments, results, 0) == LUA_OK) return lua_gettop(L) - first + 1;
    int argument = 0;
    const char* start = nullptr;
    const char* end = nullptr;
    if (lua_type(L, -1) != LUA_TSTRING || !readArgumentError(lua_tostring(L, -1), argument, start, end)) {
        return lua_error(L);
    }
    // Raised again from the guard's own frame, the message gains the script's position
    // and the name the script called, exactly as luaL_argerror words it there.
    lua_pushlstring(L, start, static_cast<std::size_t>(end - start));
    return luaL_argerror(L, argument, lua_tostring(L, -1));
}

}  // namespace bind
