// The Lua class Strategy: the object every callback receives first.
#include <bind/class.h>

#include "engine/Strategy.h"
#include "engine/StrategyOwner.h"
#include "engine/StrategyServices.h"
#include "engine/lua/Registration.h"
#include "engine/records/Currency.h"
#include "engine/records/Order.h"
#include "engine/records/Position.h"
#include "shell/TextConversion.h"

namespace lua_api {

namespace {

using Text = const char*;

// The subscriptions hand the request to the owning panel's service of the same name.
constexpr auto subscribePrice = +[](Strategy& s, Text exchange, Text code) {
    // Each wrapper passes the strategy's own address to the service, so the subscription is
    // recorded against the strategy that made the call. Whatever the service returns goes back to
    // the script as the call's result.
    return s.Services().SubscribePrice(&s, exchange, code);
};
// The unsubscribe wrappers return nothing, so in Lua these calls yield no value. They take the
// same arguments as the matching subscribe.
constexpr auto unsubscribePrice = +[](Strategy& s, Text exchange, Text code) {
    s.Services().UnsubscribePrice(&s, exchange, code);
};
// The unary plus turns each captureless lambda into a plain function pointer. The constexpr
// variable therefore holds a pointer whose first parameter, Strategy&, receives the object the Lua
// method is called on.
constexpr auto subscribeFullBook = +[](Strategy& s, Text exchange, Text code) {
    return s.Services().SubscribeFullBook(&s, exchange, code);
};
constexpr auto unsubscribeFullBook = +[](Strategy& s, Text exchange, Text code) {
    s.Services().UnsubscribeFullBook(&s, exchange, code);
};
constexpr auto subscribeDepth = +[](Strategy& s, Text exchange, Text code) {
    return s.Services().SubscribeDepth(&s, exchange, code);
};
constexpr auto unsubscribeDepth = +[](Strategy& s, Text exchange, Text code) {
    s.Services().UnsubscribeDepth(&s, exchange, code);
};
constexpr auto subscribeOrderDepth = +[](Strategy& s, Text exchange, Text code) {
    return s.Services().SubscribeOrderDepth(&s, exchange, code);
};
constexpr auto unsubscribeOrderDepth = +[](Strategy& s, Text exchange, Text code) {
    s.Services().UnsubscribeOrderDepth(&s, exchange, code);
};
// Tick and queue subscriptions take a fourth text, source, which is passed through unchanged. A
// script names the source as well as exchange and code, and the unsubscribe needs the same three
// texts.
constexpr auto subscribeTick = +[](Strategy& s, Text exchange, Text code, Text source) {
    return s.Services().SubscribeTick(&s, exchange, code, source);
};
constexpr auto unsubscribeTick = +[](Strategy& s, Text exchange, Text code, Text source) {
    s.Services().UnsubscribeTick(&s, exchange, code, source);
};
constexpr auto subscribeQueue = +[](Strategy& s, Text exchange, Text code, Text source) {
    return s.Services().SubscribeQueue(&s, exchange, code, source);
};
constexpr auto unsubscribeQueue = +[](Strategy& s, Text exchange, Text code, Text source) {
    s.Services().UnsubscribeQueue(&s, exchange, code, source);
};
// Chart subscriptions add the bar period as an integer, placed between code and source.
constexpr auto subscribeChart = +[](Strategy& s, Text exchange, Text code, int period,
                                    Text source) {
    return s.Services().SubscribeChart(&s, exchange, code, period, source);
};
constexpr auto unsubscribeChart = +[](Strategy& s, Text exchange, Text code, int period,
                                      Text source) {
    s.Services().UnsubscribeChart(&s, exchange, code, period, source);
};
// Orders and positions take no key: only the strategy pointer reaches the service, so the
// subscription covers the strategy as a whole.
constexpr auto subscribeOrders = +[](Strategy& s) { return s.Services().SubscribeOrders(&s); };
constexpr auto unsubscribeOrders = +[](Strategy& s) { s.Services().UnsubscribeOrders(&s); };
constexpr auto subscribePositions = +[](Strategy& s) { return s.Services().SubscribePositions(&s); };
constexpr auto unsubscribePositions = +[](Strategy& s) { s.Services().UnsubscribePositions(&s); };
// Trading session status is keyed by exchange and market rather than by instrument code.
constexpr auto subscribeTradingSessionStatus = +[](Strategy& s, Text exchange, Text market) {
    return s.Services().SubscribeTradingSessionStatus(&s, exchange, market);
};
constexpr auto unsubscribeTradingSessionStatus = +[](Strategy& s, Text exchange, Text market) {
    s.Services().UnsubscribeTradingSessionStatus(&s, exchange, market);
};

// name is a method, not a property, so scripts can read it but have no way to assign it. The value
// they get is ToBytes applied to the member, not the member itself.
constexpr auto name = +[](Strategy& s) { return ToBytes(s.name); };

}  // namespace

// Registers the Strategy class with its counters, the wrapped subscriptions and the directly bound
// member functions, then the indicator classes.
void RegisterStrategy(lua_State* L) {
    // The counters are bound as properties straight to the members. subscribeCurrency and
    // unsubscribeCurrency are the only subscriptions bound to Strategy members directly rather
    // than through the service wrappers above.
    bind::Class<Strategy>(L, "Strategy")
        .property("buy_nb", &Strategy::buy_nb)
        .property("buy_qty", &Strategy::buy_qty)
        .property("sell_nb", &Strategy::sell_nb)
        .property("sell_qty", &Strategy::sell_qty)
        // identity and reports
        .method("name", name)
        .method("logEvent", &Strategy::logEvent)
        .method("terminate", &Strategy::terminate)
        // subscriptions
        .method("subscribePrice", subscribePrice)
        .method("unsubscribePrice", unsubscribePrice)
        .method("subscribeFullBook", subscribeFullBook)
        .method("unsubscribeFullBook", unsubscribeFullBook)
        .method("subscribeDepth", subscribeDepth)
        .method("unsubscribeDepth", unsubscribeDepth)
        .method("subscribeOrderDepth", subscribeOrderDepth)
        .method("unsubscribeOrderDepth", unsubscribeOrderDepth)
        .method("subscribeTick", subscribeTick)
        .method("unsubscribeTick", unsubscribeTick)
        .method("subscribeQueue", subscribeQueue)
        .method("unsubscribeQueue", unsubscribeQueue)
        .method("subscribeChart", subscribeChart)
        .method("unsubscribeChart", unsubscribeChart)
        .method("subscribeOrders", subscribeOrders)
        .method("unsubscribeOrders", unsubscribeOrders)
        .method("subscribePositions", subscribePositions)
        .method("unsubscribePositions", unsubscribePositions)
        .method("subscribeTradingSessionStatus", subscribeTradingSessionStatus)
        .method("unsubscribeTradingSessionStatus", unsubscribeTradingSessionStatus)
        .method("subscribeCurrency", &Strategy::subscribeCurrency)
        .method("unsubscribeCurrency", &Strategy::unsubscribeCurrency)
        // timers
        .method("startTimer", &Strategy::startTimer)
        .method("stopTimer", &Strategy::stopTimer)
        // placing orders
        .method("limitOrder", &Strategy::limitOrder)
        .method("marketOrder", &Strategy::marketOrder)
        .method("market2limitOrder", &Strategy::market2limitOrder)
        .method("submitOrder", &Strategy::submitOrder)
        // cancelling and replacing
        .method("cancelOrder", &Strategy::cancelOrder)
        .method("cancelAllOrder", &Strategy::cancelAllOrder)
        .method("cancelOrders", &Strategy::cancelOrders)
        .method("replaceOrder", &Strategy::replaceOrder)
        // queries
        .method("getPosition", &Strategy::getPosition)
        .method("getOrder", &Strategy::getOrder)
        .method("getOrders", &Strategy::getOrders)
        .method("getSessionStatus", &Strategy::getSessionStatus)
        .method("getCurrency", &Strategy::getCurrency);
    // Indicator registration happens only here, after the Strategy class is set up, so any Lua
    // state that gets Strategy gets the indicators too.
    RegisterIndicators(L);
}

}  // namespace lua_api
