// Loading a strategy's script into a fresh Lua state.
#include <sys/stat.h>

#include <lua.hpp>

#include <cstring>
#include <string>
#include <vector>

#include <wx/filename.h>

#include <bind/call.h>
#include <bind/state.h>

#include "engine/LuaApi.h"
#include "engine/ProcessGuards.h"
#include "engine/ScriptCipher.h"
#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "engine/StrategyFolders.h"
#include "engine/StrategyModules.h"
#include "engine/StrategyOwner.h"
#include "engine/TextChunks.h"
#include "engine/TextFileChunks.h"
#include "shell/HostApi.h"
#include "shell/HostLogger.h"
#include "shell/TextConversion.h"

namespace {

const char* const MISSING_SCRIPT = "failed to load lua script: file not exist";

// Modules are looked up in the two strategy folders only, as the panel lists them: first
// beside the host's executable, then the user's own. Any other folder might be one that
// other users can write to. The folders are opened by the very bytes that the panel's
// scan opens.
std::vector<std::string> ModuleFolders(HostApi* host) {
    std::vector<std::string> folders{PathBytes(ExecutableStrategyFolder())};
    const wxString userFolder = UserStrategyFolder(host);
    if (!userFolder.empty())
        folders.push_back(PathBytes(userFolder));
    return folders;
}

bool HasExtensionLua(const wxString& path) {
    return wxFileName(path).GetExt() == "lua";
}

// The script to run: a plain script file, or the deciphered text of an enciphered one.
struct Chunk {
    const char* path;
    const char* text;
};

// Loads the script, as text only, and runs its top-level chunk, all in one protected
// call; the chunk's results are not used.
int LoadAndRun(lua_State* L) {
    const auto* chunk = static_cast<const Chunk*>(lua_touserdata(L, 1));
    // An enciphered script's text ends at its first NUL, and its chunk is named after
    // its own text.
    const int status = chunk->path
                           ? LoadTextFile(L, chunk->path)
                           : luaL_loadbufferx(L, chunk->text, std::strlen(chunk->text), chunk->text, "t");
    if (status != LUA_OK)
        return lua_error(L);
    lua_call(L, 0, 0);
    return 0;
}

// package.path = text, with the text at 1. Raw access: a table of the script's making in
// place of the package library's own runs none of its metamethods here.
int SetPath(lua_State* L) {
    lua_pushglobaltable(L);
    lua_pushliteral(L, "package");
    if (lua_rawget(L, -2) != LUA_TTABLE)
        return luaL_error(L, "package is not a table");
    lua_pushliteral(L, "path");
    lua_pushstring(L, static_cast<const char*>(lua_touserdata(L, 1)));
    lua_rawset(L, -3);
    return 0;
}

// Only reached when something touched the state outside a protected call, which is a
// fault of this program: the process ends, but the reason is in the log first.
int Panic(lua_State* L) {
    LogCritical("unprotected Lua error: ", bind::errorText(L, -1));
    return 0;
}

}  // namespace

bool Strategy::SetPackagePath(const char* text) {
    if (!luaState || !text)
        return false;
    ScriptMemory::Scope running(memory);
    const int top = lua_gettop(luaState);
    const int status = bind::runProtected(luaState, &SetPath, const_cast<char*>(text));
    lua_settop(luaState, top);
    return status == LUA_OK;
}

std::string Strategy::PopLuaError() {
    if (lua_gettop(luaState) == 0)
        return std::string();
    std::string text = bind::errorText(luaState, -1);
    lua_pop(luaState, 1);
    return text;
}

bool Strategy::Load() {
    CloseLuaState();
    memory = std::make_shared<ScriptMemory>(memoryLimit);
    kept = MemoryCharge(memory);
    ScriptMemory::Scope running(memory);
    luaState = lua_newstate(&ScriptMemory::Allocate, memory.get());
    if (!luaState)
        return FailLoad("not enough memory");
    lua_atpanic(luaState, &Panic);
    HostApi* host = owner->Host();
    int status = bind::openStandardLibraries(luaState);
    if (status == LUA_OK)
        status = bind::open(luaState);
    if (status == LUA_OK)
        status = RestrictToTextChunks(luaState);
    if (status == LUA_OK)
        status = SearchModulesIn(luaState, ModuleFolders(host));
    if (status == LUA_OK)
        status = GuardTheProcess(luaState);
    if (status == LUA_OK)
        status = RegisterLuaApi(luaState);
    if (status != LUA_OK)
        return FailLoad(PopLuaError());
    lua_settop(luaState, 0);

    // The path is opened by the file system's bytes of its name, which need not be
    // valid text in the locale's encoding.
    const std::string path = PathBytes(scriptPath);
    struct stat found;
    if (path.empty() || stat(path.c_str(), &found) != 0) {
        RecordEvent(EVENT_MISSING_SCRIPT, MISSING_SCRIPT);
        LogCritical(MISSING_SCRIPT);
        CloseLuaState();
        return false;
    }

    // A FIFO or device named like a script would block the read: both loads below take
    // regular files only.
    Chunk chunk{path.c_str(), nullptr};
    std::string plain;
    if (!HasExtensionLua(scriptPath)) {
        std::string error;
        const std::string key = host ? host->GetScriptKey() : std::string();
        if (!script_cipher::ReadEncipheredFile(path, key, plain, error))
            return FailLoad(error);
        chunk = Chunk{nullptr, plain.c_str()};
    }
    const int top = lua_gettop(luaState);
    // The script's top level may already ask for services.
    inRun = true;
    lostSessionNoted = false;
    ++run;
    status = bind::runProtected(luaState, &LoadAndRun, &chunk);
    if (status == LUA_OK) {
        lua_settop(luaState, 0);
        return true;
    }
    // Nothing is pushed when the stack could not even take the call.
    return FailLoad(lua_gettop(luaState) > top ? PopLuaError() : std::string("stack overflow"));
}

bool Strategy::FailLoad(const std::string& message) {
    LogCritical("failed to local lua script ", message);
    RecordEvent(EVENT_ERROR, message.c_str());
    EndRun();  // what the top level filed before it failed
    CloseLuaState();
    return false;
}
