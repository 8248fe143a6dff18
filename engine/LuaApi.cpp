/*
 * Registers every class of the Lua API, then the global functions sleep, email, sound and log,
 * into one state; RegisterAll runs as a single set-up step through bind::runSetUpStep, and
 * RegisterLuaApi returns that step's Lua status.
 */
#include "engine/LuaApi.h"

#include <bind/call.h>
#include <bind/function.h>

#include "engine/GlobalFunctions.h"

#include "engine/lua/Registration.h"
#include "mail/EmailJob.h"

namespace {

// A lua_CFunction that returns no results: it only fills the state and leaves nothing on the stack
// for its caller.
int RegisterAll(lua_State* L) {
    using namespace lua_api;
    RegisterCurrency(L);
    RegisterChartArray(L);
    RegisterDoubleArray(L);
    RegisterTradingSession(L);
    RegisterPosition(L);
    RegisterOrder(L);
    RegisterAccount(L);
    RegisterPrice(L);
    RegisterInstrument(L);
    RegisterOrderDepthArray(L);
    RegisterOrderDepthItem(L);
    RegisterDepthArray(L);
    RegisterDepthItem(L);
    RegisterQueueArray(L);
    RegisterQueueItem(L);
    RegisterTickArray(L);
    RegisterTickItem(L);
    RegisterIntegerArray(L);
    RegisterChartItem(L);
    RegisterInteger(L);
    RegisterStrategy(L);
    bind::function(L, "sleep", &LuaSleep);
    bind::function(L, "email", &LuaEmail);
    bind::function(L, "sound", &LuaSound);
    bind::function(L, "log", &LuaLog);
    return 0;
}

}  // namespace

int RegisterLuaApi(lua_State* L) {
    // Registration only fails when memory runs out.
    return bind::runSetUpStep(L, &RegisterAll);
}
