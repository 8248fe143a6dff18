#include "engine/Strategy.h"

#include <lua.hpp>

#include "engine/NoServices.h"
#include "engine/StrategyEvent.h"
#include "engine/StrategyOwner.h"
#include "engine/StrategyServices.h"

Strategy::Strategy(StrategyOwner* owner) : owner(owner) {}

Strategy::~Strategy() {
    // The panel has already called Destroy for a running strategy; what the script
    // created with the API's constructors goes with its state.
    CloseLuaState();
}

void Strategy::CloseLuaState() {
    inRun = false;
    if (luaState) {
        lua_close(luaState);
        luaState = nullptr;
    }
}

void Strategy::EndRun() {
    if (!inRun)
        return;
    inRun = false;
    owner->Services().ReleaseRun(this);
}

bool Strategy::NoteLostSession() {
    const bool first = !lostSessionNoted;
    lostSessionNoted = true;
    return first;
}

StrategyServices& Strategy::Services() {
    static NoServices none;
    return inRun ? owner->Services() : none;
}
