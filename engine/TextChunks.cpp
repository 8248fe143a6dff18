#include "engine/TextChunks.h"

#include <lua.hpp>

#include <bind/call.h>

namespace {

constexpr char TEXT_MODE[] = "t";

// Registry keys of the base library's own load and loadfile. The wrappers find them
// there rather than in upvalues, so that they are light C functions: the collection
// after every callback has no closure of theirs to walk.
const char ORIGINAL_LOAD = 0;
const char ORIGINAL_LOADFILE = 0;
// Registry key of the package table the searcher reads, as it stood when the loaders
// were restricted.
const char PACKAGE = 0;

// Calls the original loader (kept under `original`) with the mode argument at
// `modeIndex` set to text only; every other argument passes as it came, absent ones
// staying absent.
int CallWithTextMode(lua_State* L, const char& original, int modeIndex) {
    const int arguments = lua_gettop(L) < modeIndex ? modeIndex : lua_gettop(L);
    lua_settop(L, arguments);
    lua_pushstring(L, TEXT_MODE);
    lua_replace(L, modeIndex);
    lua_rawgetp(L, LUA_REGISTRYINDEX, &original);
    lua_insert(L, 1);
    lua_call(L, arguments, LUA_MULTRET);
    return lua_gettop(L);
}

// load(chunk [, chunkname [, mode [, env]]])
int LoadText(lua_State* L) { return CallWithTextMode(L, ORIGINAL_LOAD, 3); }

// loadfile([filename [, mode [, env]]])
int LoadFileText(lua_State* L) { return CallWithTextMode(L, ORIGINAL_LOADFILE, 2); }

// dofile([filename]): as the base library's, with a text-only load.
int DoFileText(lua_State* L) {
    const char* name = luaL_optstring(L, 1, nullptr);
    lua_settop(L, 1);
    if (luaL_loadfilex(L, name, TEXT_MODE) != LUA_OK)
        return lua_error(L);
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - 1;
}

// The searcher of Lua modules along package.path, with a text-only load; the messages
// are those of the standard searcher. Like the standard searcher it keeps the package
// table it was made with, whatever a script does to the global.
int SearchLuaText(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    lua_rawgetp(L, LUA_REGISTRYINDEX, &PACKAGE);
    const int package = lua_gettop(L);
    lua_getfield(L, package, "path");
    if (!lua_isstring(L, -1))
        return luaL_error(L, "'package.path' must be a string");
    lua_getfield(L, package, "searchpath");
    lua_pushvalue(L, 1);
    lua_pushvalue(L, -3);
    lua_call(L, 2, 2);
    if (lua_isnil(L, -2))
        return 1;  // the list of files tried
    lua_pop(L, 1);
    const char* file = lua_tostring(L, -1);
    if (luaL_loadfilex(L, file, TEXT_MODE) != LUA_OK)
        return luaL_error(L, "error loading module '%s' from file '%s':\n\t%s", name, file,
                          lua_tostring(L, -1));
    lua_pushstring(L, file);  // the second argument of the module's chunk
    return 2;
}

void Wrap(lua_State* L, const char* name, const char& original, lua_CFunction wrapper) {
    lua_getglobal(L, name);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &original);
    lua_pushcfunction(L, wrapper);
    lua_setglobal(L, name);
}

int Restrict(lua_State* L) {
    Wrap(L, "load", ORIGINAL_LOAD, &LoadText);
    Wrap(L, "loadfile", ORIGINAL_LOADFILE, &LoadFileText);
    lua_pushcfunction(L, &DoFileText);
    lua_setglobal(L, "dofile");
    // package.searchers[2] finds Lua files; the others find C libraries or are preloads.
    lua_getglobal(L, "package");
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &PACKAGE);
    lua_getfield(L, -1, "searchers");
    lua_pushcfunction(L, &SearchLuaText);
    lua_rawseti(L, -2, 2);
    return 0;
}

}  // namespace

int RestrictToTextChunks(lua_State* L) {
    return bind::runSetUpStep(L, &Restrict);
}
