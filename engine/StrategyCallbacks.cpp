// The one protocol by which the system calls a script's global functions.
#include <lua.hpp>

#include <exception>
#include <string>

#include <bind/call.h>

#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "engine/arrays/ChartArray.h"
#include "engine/arrays/DepthArray.h"
#include "engine/arrays/OrderDepthArray.h"
#include "engine/arrays/QueueArray.h"
#include "engine/arrays/TickArray.h"
#include "engine/records/Account.h"
#include "engine/records/Market.h"
#include "engine/records/Order.h"
#include "engine/records/Position.h"
#include "engine/records/Price.h"
#include "shell/HostLogger.h"
#include "shell/TextConversion.h"

namespace {

// Restores the Lua stack on every way out of a call.
class StackGuard {
public:
    explicit StackGuard(lua_State* L) : L(L), top(lua_gettop(L)) {}
    ~StackGuard() { lua_settop(L, top); }

private:
    lua_State* L;
    int top;
};

// What a call that could not even start reports: the stack had no room for it.
const char* const NO_STACK = "stack overflow";

}  // namespace

std::string Strategy::FailureText(bind::CallStatus status) {
    // A call that could not start pushed nothing: there is no error value to pop.
    return status == bind::CallStatus::Failed ? PopLuaError() : std::string(NO_STACK);
}

void Strategy::CollectAfterError() {
    // A finalizer may raise here too: its error is dropped, the collection is done.
    const int top = lua_gettop(luaState);
    bind::collectGarbage(luaState);
    lua_settop(luaState, top);
}

template <class... Args>
bool Strategy::CallDataCallback(const char* name, Args... arguments) {
    if (!luaState)
        return false;
    // A late event for a stopped strategy is no failure of its script.
    if (!inRun)
        return true;
    ScriptMemory::Scope running(memory);
    StackGuard guard(luaState);
    try {
        // Look-up, call and the full collection after it run in one protected call.
        const bind::CallStatus status = bind::callGlobal(luaState, {name, 0, true}, this, arguments...);
        switch (status) {
        case bind::CallStatus::Called:
            return true;
        case bind::CallStatus::NotAFunction:
            LogDebug("lua function [", name, "] not exist");
            RecordEvent(EVENT_ERROR, ("function [" + std::string(name) + "] does not exist").c_str());
            return false;
        case bind::CallStatus::Failed:
        case bind::CallStatus::NoStack: {
            LogCritical("failed to call lua function [", name, "] ", "lua runtime error");
            const std::string text = FailureText(status);
            RecordEvent(EVENT_ERROR, (std::string(name) + ":" + text).c_str());
            CollectAfterError();
            return false;
        }
        }
    } catch (const std::exception& error) {
        LogCritical("exception on lua function [", name, "] ", error.what());
        RecordEvent(EVENT_ERROR, (std::string(name) + ":" + error.what()).c_str());
        return false;
    } catch (...) {
        RecordEvent(EVENT_ERROR, ("unknow exception on function [" + std::string(name) + "]").c_str());
        return false;
    }
    return false;
}

bool Strategy::Initialize() {
    if (!luaState)
        return false;
    ScriptMemory::Scope running(memory);
    StackGuard guard(luaState);
    try {
        const bind::CallStatus status = bind::callGlobal(luaState, {"Initialize", 1, true}, this);
        switch (status) {
        case bind::CallStatus::Called: {
            bool started = false;
            if (bind::readBoolean(luaState, -1, started))
                return started;
            // Anything but a boolean (a script that returns nothing gives nil) is a
            // failed start that says why.
            lastError = "Function[Initialize] did not return a boolean";
            return false;
        }
        case bind::CallStatus::NotAFunction:
            LogDebug("lua function [Initialize] not exist");
            lastError = "Function[Initialize] does not exist";
            return false;
        case bind::CallStatus::Failed:
        case bind::CallStatus::NoStack: {
            const std::string text = FailureText(status);
            LogCritical("failed to call lua function [Initialize] ", text);
            lastError = FromBytes(text);
            CollectAfterError();
            return false;
        }
        }
    } catch (const std::exception& error) {
        LogCritical("failed to call lua function [Initialize] ", error.what());
        lastError = FromBytes(error.what());
    } catch (...) {
        LogCritical("unknow exception on function [Initialize] ");
        lastError = " unknow exception on function [Initialize]";
    }
    return false;
}

void Strategy::Destroy() {
    // Whatever the script does in Destroy may lead back here (an order that meets a lost
    // session, a nested command): the run ends once, with the outermost call.
    if (stopping)
        return;
    stopping = true;
    if (luaState && inRun) {
        ScriptMemory::Scope running(memory);
        StackGuard guard(luaState);
        try {
            const bind::CallStatus status = bind::callGlobal(luaState, {"Destroy", 0, true}, this);
            switch (status) {
            case bind::CallStatus::Called:
                break;
            case bind::CallStatus::NotAFunction:
                LogDebug("lua function [Destroy] not exist");
                lastError = "Function[Destroy] does not exist";
                break;
            case bind::CallStatus::Failed:
            case bind::CallStatus::NoStack: {
                const std::string text = FailureText(status);
                LogCritical("failed to call lua function [Destroy] ", text);
                lastError = FromBytes(text);
                CollectAfterError();
                break;
            }
            }
        } catch (const std::exception& error) {
            LogCritical("failed to call lua function [Destroy] ", error.what());
            lastError = FromBytes(error.what());
        } catch (...) {
            LogCritical("unknow exception on function [Destroy] ");
            lastError = " unknow exception on function [Destroy]";
        }
    }
    chartIndexes.clear();
    tickIndexes.clear();
    queueIndexes.clear();
    // What the script did in Destroy (cancelling, closing positions) has gone through;
    // from here on nothing of this run is called or sent.
    EndRun();
    stopping = false;
}

bool Strategy::OnPrice(Price* price, int argument, bool flag) {
    return CallDataCallback("OnPrice", price, argument, flag);
}

bool Strategy::OnFullBook(Price* price, int argument) {
    return CallDataCallback("OnFullBook", price, argument);
}

bool Strategy::OnDepth(DepthArray* depth, int argument, signed char side, int level, bool flag) {
    return CallDataCallback("OnDepth", depth, argument, static_cast<int>(side), level, flag);
}

bool Strategy::OnOrderDepth(OrderDepthArray* depth, int argument, signed char side, int level,
                            bool flag) {
    return CallDataCallback("OnOrderDepth", depth, argument, static_cast<int>(side), level, flag);
}

bool Strategy::OnTick(const std::shared_ptr<TickArray>& ticks, int index, bool flag) {
    if (inRun)
        SetTickIndex(ticks.get(), index);
    return CallDataCallback("OnTick", ticks, index, flag);
}

bool Strategy::OnQueue(const std::shared_ptr<QueueArray>& queue, int index, bool flag) {
    if (inRun)
        SetQueueIndex(queue.get(), index);
    return CallDataCallback("OnQueue", queue, index, flag);
}

bool Strategy::OnChart(const std::shared_ptr<ChartArray>& chart, int index, bool flag) {
    if (inRun)
        SetChartIndex(chart.get(), index);
    return CallDataCallback("OnChart", chart, index, flag);
}

bool Strategy::OnOrders(Order* order, bool flag) {
    return CallDataCallback("OnOrders", order, flag);
}

bool Strategy::OnPositions(Position* position, bool flag) {
    return CallDataCallback("OnPositions", position, flag);
}

bool Strategy::OnAccounts(Account* account, bool flag) {
    return CallDataCallback("OnAccounts", account, flag);
}

bool Strategy::OnTradingSessionStatus(Market* market, bool flag) {
    return CallDataCallback("OnTradingSessionStatus", market, flag);
}

bool Strategy::OnTimer(int id) { return CallDataCallback("OnTimer", id); }
