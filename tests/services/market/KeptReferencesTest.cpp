// What a script keeps past the life the services give an object: its own tick and queue
// arrays after it unsubscribed, a bar after its series shrank, a series after another
// strategy's subscription replaced it, an order after its strategy's orders were
// dropped. Each stays readable, with what it held, for as long as the script keeps it.
#include "MarketFixture.h"

#include <bind/call.h>
#include <bind/instance.h>

#include "engine/records/Order.h"
#include "engine/records/Price.h"
#include "services/orders/OrderRoute.h"

namespace {

// Runs `code` in the strategy's state and gives the value of the global `result`.
std::string ResultOf(Strategy* strategy, const std::string& code) {
    lua_State* L = strategy->luaState;
    if (luaL_dostring(L, (code + "\nreturn tostring(result)").c_str()) != LUA_OK) {
        std::string error = lua_tostring(L, -1);
        lua_pop(L, 1);
        return "error: " + error;
    }
    std::string text = lua_tostring(L, -1);
    lua_pop(L, 1);
    return text;
}

// The host's tick and queue arrays of one item each (quantities 5 and 7), fed once to a
// subscribed strategy, which then unsubscribes; the host then lets go of its items, as it
// does once nobody subscribes.
class KeptArraysTest : public MarketTest {
protected:
    void FeedOnceThenUnsubscribe(Strategy* strategy) {
        ticks = panel.host.Own<TickArray>();
        ticks->instrument = instrument;
        ticks->items.push_back(new TickArray::Item);
        ticks->items.back()->qty = 5;
        queue = panel.host.Own<QueueArray>();
        queue->instrument = instrument;
        queue->items.push_back(new QueueArray::Item);
        queue->items.back()->qty = 7;
        services.SubscribeTick(strategy, "X", "A", "s");
        DeliverLast("tick", ticks);
        services.SubscribeQueue(strategy, "X", "A", "s");
        DeliverLast("queue", queue);
        services.OnTickEvent(ticks, 1, 0);
        services.OnQueueEvent(queue, 1, 0);
        services.UnsubscribeTick(strategy, "X", "A", "s");
        services.UnsubscribeQueue(strategy, "X", "A", "s");
        ticks->clear();
        queue->clear();
    }

    TickArray* ticks = nullptr;
    QueueArray* queue = nullptr;
};

TEST_F(KeptArraysTest, OwnTickAndQueueArraysKeptByTheScriptOutliveTheUnsubscription) {
    Strategy* strategy = Load("function OnTick(s, t) keptTicks = t end\n"
                              "function OnQueue(s, q) keptQueue = q end");
    FeedOnceThenUnsubscribe(strategy);
    EXPECT_EQ(ResultOf(strategy, "result = keptTicks:size() .. ' ' .. keptTicks:get(0).qty .. ' ' .."
                            "keptQueue:size() .. ' ' .. keptQueue:get(0).qty"),
              "1 5.0 1 7.0");
    // Nothing feeds them any more.
    services.OnTickEvent(ticks, 1, 0);
    EXPECT_EQ(ResultOf(strategy, "result = keptTicks:size()"), "1");
}

// Calls the finalizer of the global `name` as C code could, past the protected metatable.
void Finalize(Strategy* strategy, const char* name) {
    lua_State* L = strategy->luaState;
    lua_getglobal(L, name);
    ASSERT_TRUE(lua_getmetatable(L, -1));
    lua_getfield(L, -1, "__gc");
    lua_pushvalue(L, -3);
    ASSERT_EQ(lua_pcall(L, 1, 0, 0), LUA_OK);
    lua_pop(L, 2);
}

TEST_F(KeptArraysTest, AnItemReadFromAKeptArrayOutlivesTheArraysFinalizer) {
    Strategy* strategy = Load("function OnTick(s, t) keptTicks, keptTick = t, t:get(0) end\n"
                              "function OnQueue(s, q) keptQueue, keptEntry = q, q:get(0) end");
    FeedOnceThenUnsubscribe(strategy);
    // The arrays' own references let go, twice; the items read before hold them still.
    for (int time = 0; time < 2; ++time) {
        Finalize(strategy, "keptTicks");
        Finalize(strategy, "keptQueue");
    }
    ASSERT_EQ(bind::collectGarbage(strategy->luaState), LUA_OK);
    EXPECT_EQ(ResultOf(strategy, "result = keptTick.qty .. ' ' .. keptEntry.qty"), "5.0 7.0");
    EXPECT_EQ(ResultOf(strategy, "result = keptTicks:size()"),
              "error: this TickArray was released by its finalizer and can no longer be used");
}

TEST_F(MarketTest, BarsAndSeriesKeptByTheScriptOutliveTheirRemoval) {
    Strategy* first = Load("function OnChart(s, c, i)\n"
                           "  keptSeries, keptBar = c, c:get(0)\n"
                           "  local bar = c:get(0) c:resize(0) afterResize = bar.close\n"
                           "  c:set(0, bar)\n"
                           "end");
    Strategy* second = Load();
    Price* price = panel.host.Own<Price>();
    price->instrument = instrument;
    price->date = "20170105";
    price->last = 12.5;
    services.SubscribeChart(first, "X", "A", 3000, "");
    DeliverLast("price", price);
    services.OnPriceEvent(price, 0, 0);
    EXPECT_EQ(ResultOf(first, "result = afterResize"), "12.5");

    // The second strategy's subscription of the same chart deletes the first series.
    services.SubscribeChart(second, "X", "A", 3000, "");
    DeliverLast("price", price);
    services.OnPriceEvent(price, 0, 0);
    EXPECT_EQ(ResultOf(first, "keptSeries:resize(3) result = keptSeries:size() .. ' ' .. "
                         "keptSeries:get(0).close .. ' ' .. keptBar.close"),
              "3 12.5 12.5");
}

TEST_F(MarketTest, AnOrderLookedUpByAnotherStrategyOutlivesTheDropOfItsOrders) {
    Strategy* placing = Load();
    Strategy* looking = Load();
    auto* order = new Order;
    order->orderid = "H-1";
    order->exchange = "X";
    order->code = "A";
    order->order_qty = 300;
    panel.Services();  // makes the hub behind the strategies' methods
    OrderRoute& route = panel.hub->Route();
    route.SubmitOrder(placing, order);
    lua_State* L = looking->luaState;
    ASSERT_TRUE(bind::pushLent(L, looking));
    lua_setglobal(L, "me");
    EXPECT_EQ(ResultOf(looking, "kept = me:getOrder('H-1') result = kept.order_qty"), "300.0");

    route.DropOrders(placing);  // the placing strategy starts again
    EXPECT_EQ(ResultOf(looking, "result = kept.order_qty .. ' ' .. kept.code"), "300.0 A");
}

}  // namespace
