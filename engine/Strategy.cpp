#include "engine/Strategy.h"

#include <lua.hpp>

#include "engine/StrategyEvent.h"
#include "engine/StrategyOwner.h"

Strategy::Strategy(StrategyOwner* owner) : owner(owner) {}

Strategy::~Strategy() {
    // The panel has already called Destroy for a running strategy; what the script
    // created with the API's constructors goes with its state.
    CloseLuaState();
}

void Strategy::CloseLuaState() {
    if (luaState) {
        lua_close(luaState);
        luaState = nullptr;
    }
}
