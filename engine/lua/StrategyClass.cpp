// The Lua class Strategy: the object every callback receives first.
#include <bind/class.h>

#include "engine/Strategy.h"
#include "engine/lua/Registration.h"

namespace lua_api {

void RegisterStrategy(lua_State* L) {
    bind::Class<Strategy>(L, "Strategy")
        .property("buy_nb", &Strategy::buy_nb)
        .property("buy_qty", &Strategy::buy_qty)
        .property("sell_nb", &Strategy::sell_nb)
        .property("sell_qty", &Strategy::sell_qty);
    RegisterIndicators(L);
    // The script-facing methods (subscriptions, orders, timers, queries, events) join this
    // class from their own table.
}

}  // namespace lua_api
