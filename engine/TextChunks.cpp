#include "engine/TextChunks.h"

#include <algorithm>
#include <cstring>

#include <lua.hpp>

#include <bind/call.h>
#include <bind/kept.h>

namespace {

constexpr char TEXT_MODE[] = "t";

// Registry keys of the base library's own load and loadfile. The guards find them
// there rather than in upvalues, so that they are light C functions: the collection
// after every callback has no closure of theirs to walk.
const char ORIGINAL_LOAD = 0;
const char ORIGINAL_LOADFILE = 0;
// Registry key of the package table the searcher reads, as it stood when the loaders
// were restricted.
const char PACKAGE = 0;

// Where the loader guards keep the script's mode and the mode Lua is given, below the
// loader's arguments.
constexpr int SCRIPT_MODE = 1;
constexpr int GIVEN_MODE = 2;
constexpr int FIRST_ARGUMENT = 3;

// Pushes `mode` without the letter of binary chunks.
void PushWithoutBinary(lua_State* L, const char* mode) {
    luaL_Buffer text;
    luaL_buffinit(L, &text);
    for (const char* letter = mode; *letter != '\0'; ++letter) {
        if (*letter != 'b')
            luaL_addchar(&text, *letter);
    }
    luaL_pushresult(&text);
}

// A loader's failure, worded as if the script had called the loader itself: Lua names
// the mode it was given in a refusal of a text chunk, and places a reader's wrong
// piece at the loader's caller, which for the kept loader is this guard.
void WordAsTheScriptsCall(lua_State* L, int results) {
    if (results != 2 || !lua_isnil(L, -2) || lua_type(L, -1) != LUA_TSTRING)
        return;
    const char* message = lua_tostring(L, -1);
    lua_pushfstring(L, "attempt to load a text chunk (mode is '%s')", lua_tostring(L, GIVEN_MODE));
    const bool modeRefused = std::strcmp(message, lua_tostring(L, -1)) == 0;
    lua_pop(L, 1);
    if (modeRefused) {
        lua_pushfstring(L, "attempt to load a text chunk (mode is '%s')", lua_tostring(L, SCRIPT_MODE));
    } else if (std::strcmp(message, "reader function must return a string") == 0) {
        luaL_where(L, 1);
        lua_pushvalue(L, -2);
        lua_concat(L, 2);
    } else {
        return;
    }
    lua_replace(L, -2);
}

// Calls the kept loader `original` with its mode argument, at `modeIndex`, stripped of
// binary chunks; every other argument passes as it came, absent ones staying absent.
int LoadWithoutBinary(lua_State* L, const char& original, int modeIndex) {
    const char* mode = luaL_optstring(L, modeIndex, "bt");
    lua_settop(L, std::max(lua_gettop(L), modeIndex));
    lua_pushstring(L, mode);
    PushWithoutBinary(L, mode);
    lua_rotate(L, 1, 2);
    lua_pushvalue(L, GIVEN_MODE);
    lua_replace(L, modeIndex + FIRST_ARGUMENT - 1);
    const int results = bind::callKept(L, &original, LUA_MULTRET, FIRST_ARGUMENT);
    WordAsTheScriptsCall(L, results);
    return results;
}

// load(chunk [, chunkname [, mode [, env]]]). Without a chunk the call fails on its
// first argument, as Lua words it for a value that is absent rather than nil.
int LoadText(lua_State* L) {
    if (lua_isnone(L, 1))
        return bind::callKept(L, &ORIGINAL_LOAD);
    return LoadWithoutBinary(L, ORIGINAL_LOAD, 3);
}

// loadfile([filename [, mode [, env]]])
int LoadFileText(lua_State* L) { return LoadWithoutBinary(L, ORIGINAL_LOADFILE, 2); }

int DoFileResults(lua_State* L, int, lua_KContext) { return lua_gettop(L) - 1; }

// dofile([filename]): as the base library's, with a text-only load. The chunk runs
// with a continuation, so that it can yield as it could under the base library's.
int DoFileText(lua_State* L) {
    const char* name = luaL_optstring(L, 1, nullptr);
    lua_settop(L, 1);
    if (luaL_loadfilex(L, name, TEXT_MODE) != LUA_OK)
        return lua_error(L);
    lua_callk(L, 0, LUA_MULTRET, 0, &DoFileResults);
    return DoFileResults(L, LUA_OK, 0);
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

// package.loadlib(path, funcname)
int RefuseLoadLib(lua_State* L) {
    return luaL_error(L, "package.loadlib: scripts cannot load C libraries");
}

int Restrict(lua_State* L) {
    lua_pushglobaltable(L);
    bind::replaceKeeping(L, -1, "load", &ORIGINAL_LOAD, &LoadText);
    bind::replaceKeeping(L, -1, "loadfile", &ORIGINAL_LOADFILE, &LoadFileText);
    lua_pushcfunction(L, &DoFileText);
    lua_setfield(L, -2, "dofile");
    lua_getglobal(L, "package");
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &PACKAGE);
    lua_pushcfunction(L, &RefuseLoadLib);
    lua_setfield(L, -2, "loadlib");
    // package.searchers: preloads, Lua files, C libraries, the C root of a module. Only
    // the first two stay; without them require never reads package.cpath.
    lua_getfield(L, -1, "searchers");
    lua_pushcfunction(L, &SearchLuaText);
    lua_rawseti(L, -2, 2);
    lua_pushnil(L);
    lua_rawseti(L, -2, 4);
    lua_pushnil(L);
    lua_rawseti(L, -2, 3);
    return 0;
}

}  // namespace

int RestrictToTextChunks(lua_State* L) {
    return bind::runSetUpStep(L, &Restrict);
}
