#include "engine/StrategyModules.h"

#include <lua.hpp>

#include <bind/call.h>

#include "engine/TextChunks.h"
#include "engine/TextFileChunks.h"

namespace {

// The searcher's upvalues: the searcher it replaced, then the folders.
constexpr int REPLACED = 1;
constexpr int FIRST_FOLDER = 2;

// searcher(name): the module's file in each folder in turn, then the replaced searcher.
int SearchFolders(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    // "a.b" is the file a/b.lua, as package.searchpath makes it.
    luaL_gsub(L, name, ".", LUA_DIRSEP);
    const int relative = lua_gettop(L);
    int tried = 0;  // the "no file" lines, pushed one by one
    for (int folder = FIRST_FOLDER; lua_type(L, lua_upvalueindex(folder)) == LUA_TSTRING;
         ++folder) {
        luaL_checkstack(L, 2, "too many strategy folders");
        lua_pushfstring(L, "%s" LUA_DIRSEP "%s.lua", lua_tostring(L, lua_upvalueindex(folder)),
                        lua_tostring(L, relative));
        const char* file = lua_tostring(L, -1);
        if (IsModuleFile(file))
            return LoadModuleText(L, name, file);
        lua_pushfstring(L, "\n\tno file '%s'", file);
        lua_remove(L, -2);
        ++tried;
    }
    const int top = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(REPLACED));
    lua_pushvalue(L, 1);
    lua_call(L, 1, LUA_MULTRET);
    if (lua_type(L, top + 1) == LUA_TSTRING) {
        // Not found along package.path either: its lines follow the folders' own.
        lua_settop(L, top + 1);
        lua_concat(L, tried + 1);
        return 1;
    }
    return lua_gettop(L) - top;
}

int Install(lua_State* L) {
    const auto& folders = *static_cast<const std::vector<std::string>*>(lua_touserdata(L, 1));
    lua_getglobal(L, "package");
    const int package = lua_gettop(L);
    lua_getfield(L, package, "searchers");
    const int searchers = lua_gettop(L);
    const int count = static_cast<int>(folders.size());
    luaL_checkstack(L, count + 1, "too many strategy folders");
    lua_rawgeti(L, searchers, 2);
    for (const std::string& folder : folders)
        lua_pushlstring(L, folder.data(), folder.size());
    lua_pushcclosure(L, &SearchFolders, count + 1);
    lua_rawseti(L, searchers, 2);
    lua_pushliteral(L, "");
    lua_setfield(L, package, "path");
    return 0;
}

}  // namespace

int SearchModulesIn(lua_State* L, const std::vector<std::string>& folders) {
    const int top = lua_gettop(L);
    const int status =
        bind::runProtected(L, &Install, const_cast<std::vector<std::string>*>(&folders));
    if (status == LUA_OK)
        lua_settop(L, top);
    return status;
}
