#include "engine/TextChunks.h"

#include <cstring>

#include <lua.hpp>

#include <bind/call.h>

#include "engine/TextFileChunks.h"

namespace {

constexpr char TEXT_MODE[] = "t";

// Registry key of the package table the searcher reads, as it stood when the loaders
// were restricted.
const char PACKAGE = 0;

// load and loadfile are written here rather than kept from the base library behind a
// guard: the base library's own would take binary chunks if a script ever got hold of
// it. Both take their arguments as the base library's do, in the same order, so that
// a wrong call fails with the same message.

// The slot where load keeps the piece a reader function returned last, so that it
// lives while Lua reads it.
constexpr int READ_PIECE = 5;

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

// The next piece of a chunk from the reader function at 1. Called in load's frame, so
// an error places itself at load's caller, as Lua's own reader does.
const char* ReadPiece(lua_State* L, void*, std::size_t* size) {
    luaL_checkstack(L, 2, "too many nested functions");
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        *size = 0;
        return nullptr;
    }
    if (!lua_isstring(L, -1))
        luaL_error(L, "reader function must return a string");
    lua_replace(L, READ_PIECE);
    return lua_tolstring(L, READ_PIECE, size);
}

// The results of a load that ended with `status`: the chunk, with the environment at
// `environment` (0 for none) as its first upvalue; or nil and the message. A text
// chunk refused by the mode names the script's `mode`, not the one Lua was given,
// which is at `givenMode`.
int LoadResults(lua_State* L, int status, int environment, const char* mode, int givenMode) {
    if (status == LUA_OK) {
        if (environment != 0) {
            lua_pushvalue(L, environment);
            if (!lua_setupvalue(L, -2, 1))
                lua_pop(L, 1);
        }
        return 1;
    }
    lua_pushfstring(L, "attempt to load a text chunk (mode is '%s')", lua_tostring(L, givenMode));
    if (lua_rawequal(L, -1, -2)) {
        lua_pushfstring(L, "attempt to load a text chunk (mode is '%s')", mode);
        lua_replace(L, -3);
    }
    lua_pop(L, 1);
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

// load(chunk [, chunkname [, mode [, env]]])
int LoadText(lua_State* L) {
    std::size_t length = 0;
    const char* text = lua_tolstring(L, 1, &length);
    const char* mode = luaL_optstring(L, 3, "bt");
    const int environment = lua_isnone(L, 4) ? 0 : 4;
    int status = LUA_OK;
    int givenMode = 0;
    if (text != nullptr) {
        const char* name = luaL_optstring(L, 2, text);
        PushWithoutBinary(L, mode);
        givenMode = lua_gettop(L);
        status = luaL_loadbufferx(L, text, length, name, lua_tostring(L, givenMode));
    } else {
        const char* name = luaL_optstring(L, 2, "=(load)");
        luaL_checktype(L, 1, LUA_TFUNCTION);
        lua_settop(L, READ_PIECE);
        PushWithoutBinary(L, mode);
        givenMode = lua_gettop(L);
        status = lua_load(L, &ReadPiece, nullptr, name, lua_tostring(L, givenMode));
    }
    return LoadResults(L, status, environment, mode, givenMode);
}

// loadfile([filename [, mode [, env]]])
int LoadFileText(lua_State* L) {
    const char* name = luaL_optstring(L, 1, nullptr);
    const char* mode = luaL_optstring(L, 2, "bt");
    const int environment = lua_isnone(L, 3) ? 0 : 3;
    PushWithoutBinary(L, mode);
    const int givenMode = lua_gettop(L);
    const int status = luaL_loadfilex(L, name, lua_tostring(L, givenMode));
    return LoadResults(L, status, environment, mode, givenMode);
}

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

// Where package.searchpath would find the module `name` along `path`, with each file
// tested as a module file must be: the file's name on top of the stack, or null with
// the "no file" lines of every file tried on top.
const char* SearchPath(lua_State* L, const char* name, const char* path) {
    luaL_Buffer tried;
    luaL_buffinit(L, &tried);
    // "a.b" is the file a/b.lua, as package.searchpath makes it.
    name = luaL_gsub(L, name, ".", LUA_DIRSEP);
    for (const char* at = path;;) {
        while (*at == *LUA_PATH_SEP)
            ++at;
        if (*at == '\0')
            break;
        const char* end = std::strchr(at, *LUA_PATH_SEP);
        if (end == nullptr)
            end = at + std::strlen(at);
        lua_pushlstring(L, at, static_cast<std::size_t>(end - at));
        at = end;
        const char* file = luaL_gsub(L, lua_tostring(L, -1), LUA_PATH_MARK, name);
        lua_remove(L, -2);
        if (IsModuleFile(file))
            return file;
        lua_pushfstring(L, "\n\tno file '%s'", file);
        lua_remove(L, -2);
        luaL_addvalue(&tried);
    }
    luaL_pushresult(&tried);
    return nullptr;
}

// The searcher of Lua modules along package.path, with a text-only load; the messages
// are those of the standard searcher. Like the standard searcher it keeps the package
// table it was made with, whatever a script does to the global.
int SearchLuaText(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    lua_rawgetp(L, LUA_REGISTRYINDEX, &PACKAGE);
    lua_getfield(L, -1, "path");
    const char* path = lua_tostring(L, -1);
    if (path == nullptr)
        return luaL_error(L, "'package.path' must be a string");
    const char* file = SearchPath(L, name, path);
    if (file == nullptr)
        return 1;  // the list of files tried
    return LoadModuleText(L, name, file);
}

}  // namespace

int LoadModuleText(lua_State* L, const char* name, const char* file) {
    if (LoadTextFile(L, file) != LUA_OK)
        return luaL_error(L, "error loading module '%s' from file '%s':\n\t%s", name, file,
                          lua_tostring(L, -1));
    lua_pushstring(L, file);  // the second argument of the module's chunk
    return 2;
}

namespace {

// package.loadlib(path, funcname)
int RefuseLoadLib(lua_State* L) {
    return luaL_error(L, "package.loadlib: scripts cannot load C libraries");
}

int Restrict(lua_State* L) {
    lua_pushglobaltable(L);
    lua_pushcfunction(L, &LoadText);
    lua_setfield(L, -2, "load");
    lua_pushcfunction(L, &LoadFileText);
    lua_setfield(L, -2, "loadfile");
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
