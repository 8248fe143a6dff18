// Loading a strategy's script into a fresh Lua state.
#include <sys/stat.h>

#include <lua.hpp>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <bind/call.h>
#include <bind/state.h>

#include "engine/LuaApi.h"
#include "engine/ScriptCipher.h"
#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "engine/StrategyOwner.h"
#include "shell/HostApi.h"
#include "shell/HostLogger.h"
#include "shell/TextConversion.h"

namespace {

const char* const MISSING_SCRIPT = "failed to load lua script: file not exist";

// Everything before the text's last path separator, a slash or a backslash.
std::string FolderOf(const std::string& path) {
    const std::string::size_type last = path.find_last_of("/\\");
    return last == std::string::npos ? std::string() : path.substr(0, last);
}

std::string ExecutableFolder() {
    return FolderOf(ToBytes(wxStandardPaths::Get().GetExecutablePath()));
}

// Modules are looked up first beside the host's executable, then beside (or, with a
// trailing separator, inside) the host's user-data folder.
std::string ModuleSearchPath(HostApi* host) {
    const std::string userData = host ? host->GetUserDataDir() : std::string();
    return ";" + ExecutableFolder() + "/strategy/?.lua;" + FolderOf(userData) +
           "/strategy/?.lua";
}

int SetPackagePathProtected(lua_State* L) {
    const char* text = static_cast<const char*>(lua_touserdata(L, 1));
    lua_getglobal(L, "package");
    lua_pushstring(L, text);
    lua_setfield(L, -2, "path");
    return 0;
}

bool HasExtensionLua(const wxString& path) {
    return wxFileName(path).GetExt() == "lua";
}

// Loads the chunk of an enciphered script; on failure the error value is on the stack.
int LoadEnciphered(lua_State* L, HostApi* host, const std::string& path) {
    std::string plain, error;
    const std::string key = host ? host->GetScriptKey() : std::string();
    if (!script_cipher::ReadEncipheredFile(path, key, plain, error)) {
        lua_pushstring(L, error.c_str());
        return LUA_ERRFILE;
    }
    // The text ends at its first NUL, and the chunk is named after its own text.
    return luaL_loadstring(L, plain.c_str());
}

}  // namespace

void Strategy::SetPackagePath(const char* text) {
    const int top = lua_gettop(luaState);
    bind::runProtected(luaState, &SetPackagePathProtected, const_cast<char*>(text));
    lua_settop(luaState, top);
}

const char* Strategy::PopLuaError() {
    const char* text = lua_isstring(luaState, -1) ? lua_tostring(luaState, -1) : nullptr;
    if (lua_gettop(luaState) > 0)
        lua_pop(luaState, 1);
    return text;
}

bool Strategy::Load() {
    CloseLuaState();
    luaState = luaL_newstate();
    bind::openStandardLibraries(luaState);
    bind::open(luaState);
    RegisterLuaApi(luaState);
    lua_settop(luaState, 0);

    HostApi* host = owner->Host();
    SetPackagePath(ModuleSearchPath(host).c_str());

    // The path is opened by the file system's bytes of its name, which need not be
    // valid text in the locale's encoding.
    const std::string path = PathBytes(scriptPath);
    struct stat found;
    if (path.empty() || stat(path.c_str(), &found) != 0) {
        logEvent(EVENT_MISSING_SCRIPT, MISSING_SCRIPT);
        LogCritical(MISSING_SCRIPT);
        CloseLuaState();
        return false;
    }

    int status = HasExtensionLua(scriptPath) ? luaL_loadfilex(luaState, path.c_str(), nullptr)
                                             : LoadEnciphered(luaState, host, path);
    if (status == LUA_OK)
        status = lua_pcall(luaState, 0, LUA_MULTRET, 0);
    if (status == LUA_OK) {
        lua_settop(luaState, 0);  // the chunk's results are not used
        return true;
    }

    // The error value is neither copied nor popped before it is used: its text stays
    // valid while it is on the stack.
    const char* message = lua_isstring(luaState, -1) ? lua_tostring(luaState, -1) : "";
    LogCritical("failed to local lua script ", message);
    logEvent(EVENT_ERROR, message);
    CloseLuaState();
    return false;
}
