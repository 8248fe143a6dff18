// Lua classes of the trading records: Position, Order, Account.
#include <bind/class.h>

#include "engine/Strategy.h"
#include "engine/lua/Registration.h"
#include "engine/records/Account.h"
#include "engine/records/Instrument.h"
#include "engine/records/Order.h"
#include "engine/records/Position.h"

namespace lua_api {

// Exposes every Position member except the host_* amounts and host_index. Unlike Order, no
// constructor is registered, so this binding gives scripts no way to create a position.
void RegisterPosition(lua_State* L) {
    // instrument and ac are bound as the stored pointers, which are borrowed from their owners; a
    // position made without them holds null in both. ac points to an Account record, which this
    // file also binds.
    bind::Class<Position>(L, "Position")
        .property("position_id", &Position::position_id)
        .property("account", &Position::account)
        .property("exchange", &Position::exchange)
        .property("code", &Position::code)
        .property("currency", &Position::currency)
        .property("qtyhldg", &Position::qtyhldg)
        .property("pricehldg", &Position::pricehldg)
        .property("buyexec", &Position::buyexec)
        .property("buyexecpx", &Position::buyexecpx)
        .property("sellexec", &Position::sellexec)
        .property("sellexecpx", &Position::sellexecpx)
        .property("qtynet", &Position::qtynet)
        .property("pricenet", &Position::pricenet)
        .property("buyopen", &Position::buyopen)
        .property("buyopenpx", &Position::buyopenpx)
        .property("sellopen", &Position::sellopen)
        .property("sellopenpx", &Position::sellopenpx)
        .property("marketprice", &Position::marketprice)
        .property("marketvalue", &Position::marketvalue)
        .property("realizedpl", &Position::realizedpl)
        .property("unrealizedpl", &Position::unrealizedpl)
        .property("instrument", &Position::instrument)
        .property("ac", &Position::ac);
}

// Order is the only record in this file with a registered constructor. A script can therefore
// build an order whose fields start at the defaults set in the struct, such as side '1' buy,
// order_type '2' limit and timeinforce '0' day, and then set its fields.
void RegisterOrder(lua_State* L) {
    // No host_* member is bound, and neither are currency, settl_currency, symbol_sfx,
    // expiry_time, clordlinkid, contingency_type or the strategy pointer. A script sees the
    // placing strategy only through parent(), and isorder() tells it whether there is one.
    bind::Class<Order>(L, "Order")
        .constructor()
        // texts
        .property("orderid", &Order::orderid)
        .property("clordid", &Order::clordid)
        .property("execid", &Order::execid)
        .property("owner", &Order::owner)
        .property("target", &Order::target)
        .property("broker", &Order::broker)
        .property("account", &Order::account)
        .property("exchange", &Order::exchange)
        .property("code", &Order::code)
        .property("client", &Order::client)
        .property("expiry_date", &Order::expiry_date)
        .property("trigger_symbol", &Order::trigger_symbol)
        .property("trigger_exchange", &Order::trigger_exchange)
        .property("trigger_orderid", &Order::trigger_orderid)
        .property("trigger_start_time", &Order::trigger_start_time)
        .property("trigger_end_time", &Order::trigger_end_time)
        .property("created_time", &Order::created_time)
        .property("updated_time", &Order::updated_time)
        .property("text", &Order::text)
        .property("reserved_s", &Order::reserved_s)
        // FIX code characters
        .property("side", &Order::side)
        .property("exec_type", &Order::exec_type)
        .property("order_status", &Order::order_status)
        .property("order_type", &Order::order_type)
        .property("handinst", &Order::handinst)
        .property("timeinforce", &Order::timeinforce)
        .property("trigger_type", &Order::trigger_type)
        .property("trigger_price_type", &Order::trigger_price_type)
        .property("trigger_price_direction", &Order::trigger_price_direction)
        // numbers
        .property("order_qty", &Order::order_qty)
        .property("order_price", &Order::order_price)
        .property("exec_qty", &Order::exec_qty)
        .property("exec_price", &Order::exec_price)
        .property("cum_qty", &Order::cum_qty)
        .property("avg_price", &Order::avg_price)
        .property("release_qty", &Order::release_qty)
        .property("trigger_price", &Order::trigger_price)
        .property("trigger_minqty", &Order::trigger_minqty)
        .property("trigger_market_rate", &Order::trigger_market_rate)
        .property("trigger_distance", &Order::trigger_distance)
        .property("displayqty", &Order::displayqty)
        // integers
        .property("strategy_type", &Order::strategy_type)
        .property("trigger_session", &Order::trigger_session)
        .property("trigger_interval", &Order::trigger_interval)
        .property("trigger_options", &Order::trigger_options)
        .property("level", &Order::level)
        .property("pos", &Order::pos)
        .property("reserved_i", &Order::reserved_i)
        // references
        .property("ac", &Order::ac)
        .property("instrument", &Order::instrument)
        .method("isorder", &Order::isorder)
        .method("issame", &Order::issame)
        .method("parent", &Order::parent);
}

// Binds all fourteen non-host members of Account under their own names. No constructor is
// registered, so scripts cannot create accounts; this file's bindings reach them through the ac
// pointers of Order and Position.
void RegisterAccount(lua_State* L) {
    // The binding order differs from the declaration order, which is harmless because properties
    // are bound by name. Only the struct itself must keep the host's member layout.
    bind::Class<Account>(L, "Account")
        .property("account", &Account::account)
        .property("user", &Account::user)
        .property("tr", &Account::tr)
        .property("currency", &Account::currency)
        .property("gross_avail", &Account::gross_avail)
        .property("net_avail", &Account::net_avail)
        .property("buy_avail", &Account::buy_avail)
        .property("sell_avail", &Account::sell_avail)
        .property("cash_balance", &Account::cash_balance)
        .property("account_value", &Account::account_value)
        .property("open_equity_order", &Account::open_equity_order)
        .property("position_value", &Account::position_value)
        .property("unbooked", &Account::unbooked)
        .property("cash_bf", &Account::cash_bf);
}

}  // namespace lua_api
