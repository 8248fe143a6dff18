// Delivery of the host's data events to the subscribed scripts, with the stop protocol.
#include "MarketFixture.h"

#include "engine/arrays/ChartArray.h"
#include "engine/arrays/DepthArray.h"
#include "engine/arrays/OrderDepthArray.h"
#include "engine/records/Account.h"
#include "engine/records/Market.h"
#include "engine/records/Order.h"
#include "engine/records/Price.h"

namespace {

using Strings = std::vector<std::string>;

// A host tick, owned by the host array it is put into.
TickArray::Item* Tick(StandInHost&, const std::string& time, double price, double qty,
                      char side = '1') {
    // The host reference is not used. The item is allocated with new, dated 20170105, with nb 1.
    auto* item = new TickArray::Item;
    item->date = "20170105";
    item->time = time;
    item->price = price;
    item->qty = qty;
    item->side = side;
    item->nb = 1;
    return item;
}

// An integer sent with an event, and the log lines the depth and order depth handlers should write
// for it.
struct DecodingCase {
    int n;
    const char* depth;
    const char* orderDepth;
};

// Depth reads the top byte and the second byte, both signed, then passes the whole integer: for
// 0x01FE0305 that is 1, -2 and 33424133. Order depth reads the top 16 bits signed, the third byte
// signed and the low byte unsigned, giving 510, 3 and 5 for the same integer, and -1, -1 and 255
// for -1. The last word is true when the third argument is 0.
TEST_F(MarketTest, DepthAndOrderDepthDecodeTheEventsInteger) {
    const DecodingCase cases[] = {
        {static_cast<int>(0x80FF1234u), "depth -128 -1 -2130767308 true",
         "orderdepth -32513 18 52 true"},
        {0x01FE0305, "depth 1 -2 33424133 true", "orderdepth 510 3 5 true"},
        {0, "depth 0 0 0 true", "orderdepth 0 0 0 true"},
        {-1, "depth -1 -1 -1 true", "orderdepth -1 -1 255 true"},
        {0x7F800080, "depth 127 -128 2139095168 true", "orderdepth 32640 0 128 true"},
    };
    Strategy* strategy = Load();
    DepthArray* depth = panel.host.Own<DepthArray>();
    OrderDepthArray* orderDepth = panel.host.Own<OrderDepthArray>();
    services.SubscribeDepth(strategy, "X", "A");
    Deliver("depth", 0, depth);
    services.SubscribeOrderDepth(strategy, "X", "A");
    Deliver("orderdepth", 0, orderDepth);
    for (const DecodingCase& c : cases) {
        services.OnDepthEvent(depth, c.n, 0);
        EXPECT_EQ(Log(strategy), c.depth) << c.n;
        services.OnOrderDepthEvent(orderDepth, c.n, 0);
        EXPECT_EQ(Log(strategy), c.orderDepth) << c.n;
    }
    // A third argument of 1 turns the last word to false.
    services.OnDepthEvent(depth, 0, 1);
    EXPECT_EQ(Log(strategy), "depth 0 0 0 false");
}

// The full book integer reaches the script unchanged, even when negative, and the panel refreshes
// once.
TEST_F(MarketTest, FullBookPassesTheInteger) {
    Strategy* strategy = Load();
    Price* book = panel.host.Own<Price>();
    services.SubscribeFullBook(strategy, "X", "A");
    Deliver("fullbook", 0, book);
    services.OnFullBookEvent(book, -9);
    EXPECT_EQ(Log(strategy), "fullbook -9");
    EXPECT_EQ(panel.refreshes, 1);
}

// With flag 0, price 2 reports true and no chart is delivered. With flag 1 the price reports
// false, and chart 0 is delivered because that series holds a bar.
TEST_F(MarketTest, PriceFlaggedOneGivesFalseAndDeliversEverySeriesWithABar) {
    Strategy* strategy = Load();
    Price* price = panel.host.Own<Price>();
    price->instrument = instrument;
    price->date = "20170105";
    services.SubscribePrice(strategy, "X", "A");
    DeliverLast("price", price);
    services.SubscribeChart(strategy, "X", "A", 3000, "20170101");  // not updated: source set
    DeliverLast("price", price);

    services.OnPriceEvent(price, 2, 0);
    EXPECT_EQ(Log(strategy), "price 2 true");  // the bar changed, but the series has history
    services.OnPriceEvent(price, 3, 1);
    EXPECT_EQ(Log(strategy), "price 3 false; chart 0 false");
    EXPECT_EQ(panel.refreshes, 4);  // once per table with an entry for the price

    price->date.clear();  // no date: the bars are not touched
    services.OnPriceEvent(price, 4, 1);
    EXPECT_EQ(Log(strategy), "price 4 false");
}

// The failing handler does not stop the revaluation. The own position becomes (13 - 12) * 4 + (12
// - 11) * 10 = 14, and the strategy total moves by 14 - 2, from 5 to 17. The position in the other
// instrument stays at 0. The strategy then ends in error and is destroyed, with two events
// recorded and the tools not marked dirty.
TEST_F(MarketTest, FailingOnPriceStillRevaluesAndStopsTheStrategyWithoutTheTools) {
    Strategy* strategy = Load("function OnPrice() error('boom', 0) end");
    strategy->status = STATUS_RUNNING;
    Price* price = panel.host.Own<Price>();
    price->instrument = instrument;
    price->last = 12.0;
    Position mine, elsewhere;
    mine.instrument = instrument;
    mine.buyexec = 10;
    mine.buyexecpx = 11.0;
    mine.sellexec = 4;
    mine.sellexecpx = 13.0;
    mine.unrealizedpl = 2.0;
    elsewhere.instrument = other;
    elsewhere.buyexec = 1;
    positions[strategy] = {&mine, &elsewhere};
    strategy->unrealizedProfit = 5.0;
    services.SubscribePrice(strategy, "X", "A");
    Deliver("price", 0, price);

    services.OnPriceEvent(price, 0, 0);
    // (13 - 12) * 4 + (12 - 11) * 10 = 14, replacing the 2 there was.
    EXPECT_DOUBLE_EQ(mine.unrealizedpl, 14.0);
    EXPECT_DOUBLE_EQ(strategy->unrealizedProfit, 17.0);
    EXPECT_DOUBLE_EQ(elsewhere.unrealizedpl, 0.0);
    EXPECT_EQ(strategy->status, STATUS_ERROR);
    EXPECT_EQ(Log(strategy), "destroy");
    EXPECT_EQ(panel.EventsOf(strategy),
              (Strings{"-1 OnPrice:boom", "-1 strategy stopped with error"}));
    EXPECT_FALSE(panel.toolsDirty);
    EXPECT_EQ(panel.refreshes, 1);

    // The stop released its filing, and the host's price with it: a later price calls
    // nothing and records nothing.
    EXPECT_TRUE(services.priceSubscribers.empty());
    // The last host call drops the host price subscription for A.
    EXPECT_EQ(panel.HostCalls().back(), "-price A ''");
    price->last = 12.5;
    services.OnPriceEvent(price, 0, 0);
    EXPECT_DOUBLE_EQ(mine.unrealizedpl, 14.0);
    EXPECT_EQ(Log(strategy), "");
    EXPECT_EQ(panel.EventsOf(strategy).size(), 2u);
}

// The strategy without OnDepth is destroyed and marks the tools dirty, while the other subscriber
// still gets its call.
TEST_F(MarketTest, FailedDepthCallbackSetsTheToolsDirty) {
    Strategy* good = Load();
    Strategy* bad = Load("OnDepth = nil");
    DepthArray* depth = panel.host.Own<DepthArray>();
    services.SubscribeDepth(bad, "X", "A");
    services.SubscribeDepth(good, "X", "A");
    Deliver("depth", 0, depth);
    Deliver("depth", 1, depth);
    services.OnDepthEvent(depth, 0, 0);
    EXPECT_EQ(Log(good), "depth 0 0 0 true");  // a failure cuts nothing short
    EXPECT_EQ(Log(bad), "destroy");
    EXPECT_TRUE(panel.toolsDirty);
}

// With n = 1 and nothing new, the handler runs once with the last index, 1, and its qty 2. The
// host's finished flag passes to the own array. A third argument of 1 then gives false.
TEST_F(MarketTest, TickEventWithoutNewItemsStillCallsOnceWithTheLastIndex) {
    Strategy* strategy = Load();
    TickArray* ticks = panel.host.Own<TickArray>();
    ticks->items = {Tick(panel.host, "10:00:00", 10, 1), Tick(panel.host, "10:00:01", 11, 2)};
    services.SubscribeTick(strategy, "X", "A", "");
    Deliver("tick", 0, ticks);
    ticks->finished_flag = true;
    services.OnTickEvent(ticks, 1, 0);
    EXPECT_EQ(Log(strategy), "tick 1 2.0 true");
    // The strategy's own tick array, separate from the host's, carries the finished flag.
    TickArray* own = services.tickSubscribers.at(ticks).at(strategy).get();
    EXPECT_TRUE(own->finished());
    services.OnTickEvent(ticks, 1, 1);
    EXPECT_EQ(Log(strategy), "tick 1 2.0 false");
}

// With restore order on, the second tick joins the first, so index 0 is sent again with qty 1+2 =
// 3, followed by indexes 1 and 2.
TEST_F(MarketTest, TickEventOfSingleItemsDeliversTheJoinedItemAgain) {
    panel.restoreOrder = true;
    Strategy* strategy = Load();
    TickArray* ticks = panel.host.Own<TickArray>();
    ticks->items = {Tick(panel.host, "10:00:00", 10, 1)};
    services.SubscribeTick(strategy, "X", "A", "");
    Deliver("tick", 0, ticks);
    services.OnTickEvent(ticks, 0, 0);
    EXPECT_EQ(Log(strategy), "tick 0 1.0 true");
    ticks->items.push_back(Tick(panel.host, "10:00:00", 10, 2));  // same order: joined
    ticks->items.push_back(Tick(panel.host, "10:00:01", 10, 3));
    ticks->items.push_back(Tick(panel.host, "10:00:02", 10, 4));
    ticks->finished_flag = true;
    services.OnTickEvent(ticks, 0, 0);
    EXPECT_EQ(Log(strategy), "tick 0 3.0 true; tick 1 3.0 true; tick 2 4.0 true");
    EXPECT_EQ(ticks->items[0]->qty, 1.0);  // the host's item was copied, not changed
    // n = 0 leaves the finished flag alone.
    EXPECT_FALSE(services.tickSubscribers.at(ticks).at(strategy)->finished());
    services.OnTickEvent(ticks, 0, 0);
    EXPECT_EQ(Log(strategy), "");  // nothing new
}

// Back testing gives false to both handlers even though the third argument is 0.
TEST_F(MarketTest, BackTestingStrategyGetsFalseForTicksAndQueuesWhateverTheFlag) {
    Strategy* strategy = Load();
    strategy->backTest = true;
    TickArray* ticks = panel.host.Own<TickArray>();
    ticks->items = {Tick(panel.host, "10:00:00", 10, 1)};
    QueueArray* queue = panel.host.Own<QueueArray>();
    queue->items = {new QueueArray::Item};
    services.SubscribeTick(strategy, "X", "A", "");
    Deliver("tick", 0, ticks);
    services.SubscribeQueue(strategy, "X", "A", "");
    Deliver("queue", 0, queue);
    services.OnTickEvent(ticks, 1, 0);
    services.OnQueueEvent(queue, 1, 0);
    EXPECT_EQ(Log(strategy), "tick 0 1.0 false; queue 0 false");
}

// An empty host array makes no call, no refresh and no bar, even with a third argument of 1.
TEST_F(MarketTest, EmptyHostTickArrayChangesNothing) {
    Strategy* strategy = Load();
    TickArray* ticks = panel.host.Own<TickArray>();
    services.SubscribeTick(strategy, "X", "A", "");
    Deliver("tick", 0, ticks);
    services.SubscribeChart(strategy, "X", "A", 1002, "");
    Deliver("tick", 1, ticks);
    services.OnTickEvent(ticks, 1, 1);
    EXPECT_EQ(Log(strategy), "");
    EXPECT_EQ(panel.refreshes, 0);
    EXPECT_EQ(services.barSeriesOwners.begin()->first->size(), 0);
}

// With period 1002, three ticks make two bars, so the owner hears of bar index 1.
TEST_F(MarketTest, TickBuiltBarsReachTheirOwnerAfterTheTickSubscribers) {
    Strategy* strategy = Load();
    TickArray* ticks = panel.host.Own<TickArray>();
    services.SubscribeChart(strategy, "X", "A", 1002, "");
    Deliver("tick", 0, ticks);
    ticks->items = {Tick(panel.host, "10:00:00", 10, 1), Tick(panel.host, "10:00:01", 11, 1),
                    Tick(panel.host, "10:00:02", 12, 1)};
    services.OnTickEvent(ticks, 0, 0);
    EXPECT_EQ(Log(strategy), "chart 1 true");
    // For each host tick array, tickBarSeries keeps how many host ticks each bar series has taken.
    EXPECT_EQ(services.tickBarSeries.at(ticks).begin()->second, 3);
    services.OnTickEvent(ticks, 0, 1);  // nothing new, but x = 1 delivers
    EXPECT_EQ(Log(strategy), "chart 1 false");

    strategy->backTest = true;  // a back test replays from its last index
    ticks->items.push_back(Tick(panel.host, "10:00:03", 13, 1));
    services.OnTickEvent(ticks, 0, 0);
    EXPECT_EQ(Log(strategy), "chart 1 false");
}

// The replay calls OnChart for each bar, oldest first, and keeps going after each error. The
// summary takes open 8 from the oldest bar and close 13 from the newest, with high 14 and low 7.5.
// So amplitude is (14 - 7.5) / 7.5 = 86.67% and gain/loss is (13 - 8) / 8 = 62.50%.
TEST_F(MarketTest, BackTestReplayGoesToTheLastBarThroughFailuresAndSumsUp) {
    Strategy* strategy = Load("function OnChart(s, c, i) note('chart ' .. i) error('bar ' .. i, 0) end");
    strategy->backTest = true;
    ChartArray* chart = panel.host.Own<ChartArray>();
    chart->instrument = instrument;
    // Bars are listed newest first, so the replay below meets 20170103 first.
    for (const auto& [date, open, high, low, close] :
         std::vector<std::tuple<const char*, double, double, double, double>>{
             {"20170105", 11, 14, 10, 13}, {"20170104", 10, 12, 9, 11}, {"20170103", 8, 10, 7.5, 9}}) {
        auto bar = std::make_shared<ChartArray::Item>();
        bar->date = date;
        bar->open = open;
        bar->high = high;
        bar->low = low;
        bar->close = close;
        chart->items.push_back(bar);
    }
    services.SubscribeChart(strategy, "X", "A", 3000, "20170103");
    Deliver("chart", 0, chart);
    services.OnChartEvent(chart);

    // Three failures in one replay stop the strategy once: its run ends with the first.
    EXPECT_EQ(Log(strategy), "chart 0; chart 1; chart 2; destroy");
    EXPECT_EQ(panel.EventsOf(strategy),
              (Strings{"-1 OnChart:bar 0", "-1 OnChart:bar 1", "-1 OnChart:bar 2",
                       "0 A from 20170103 to 20170105,open=8.000000,high=14.000000,"
                       "low=7.500000,close=13.000000,amplitude=86.67%,gain/loss=62.50%",
                       "-1 strategy stopped with error"}));
    EXPECT_TRUE(panel.toolsDirty);
}

// Without back testing, a chart event fills the series with the single bar but calls no script.
TEST_F(MarketTest, ChartEventCallsNoStrategyThatIsNotBackTesting) {
    Strategy* strategy = Load();
    ChartArray* chart = panel.host.Own<ChartArray>();
    auto bar = std::make_shared<ChartArray::Item>();
    bar->date = "20170105";
    chart->items.push_back(bar);
    services.SubscribeChart(strategy, "X", "A", 3000, "");
    Deliver("chart", 0, chart);
    services.OnChartEvent(chart);
    EXPECT_EQ(Log(strategy), "");
    EXPECT_EQ(services.chartBarSeries.at(chart).begin()->second, 1);
    EXPECT_EQ(services.barSeriesOwners.begin()->first->size(), 1);
}

// Subscribing twice gives two entries and two calls. A null target reaches every orders
// subscriber, and a named target reaches only that strategy. A target with no subscription gets
// nothing, but the panel still refreshes. Positions and accounts events each add one refresh, even
// accounts, which has no subscriber.
TEST_F(MarketTest, OrdersPositionsAndAccountsReachTheirTargetsOrEveryone) {
    Strategy* twice = Load();
    Strategy* once = Load();
    Strategy* stranger = Load();
    Order order;
    Position position;
    Account account;
    services.SubscribeOrders(twice);
    services.SubscribeOrders(twice);
    services.SubscribeOrders(once);
    services.SubscribePositions(once);

    services.OnOrdersEvent(&order, 1, nullptr);
    EXPECT_EQ(Log(twice), "orders true; orders true");
    EXPECT_EQ(Log(once), "orders true");
    services.OnOrdersEvent(&order, 0, twice);
    EXPECT_EQ(Log(twice), "orders false");
    EXPECT_EQ(Log(once), "");
    const int refreshes = panel.refreshes;
    services.OnOrdersEvent(&order, 1, stranger);
    EXPECT_EQ(Log(stranger), "");
    EXPECT_EQ(panel.refreshes, refreshes + 1);

    services.OnPositionsEvent(&position, 1, nullptr);
    EXPECT_EQ(Log(once), "positions true");
    services.OnAccountsEvent(&account, 1, nullptr);
    EXPECT_EQ(Log(once) + Log(twice), "");
    EXPECT_EQ(panel.refreshes, refreshes + 3);
}

// A strategy that was made but never loaded stays stopped and gets no price call, no orders call
// and no events.
TEST_F(MarketTest, AStrategyWithoutALuaStateIsPassedOver) {
    Strategy* loaded = Load();
    strategies.push_back(std::make_unique<Strategy>(&panel));
    Strategy* unloaded = strategies.back().get();
    Price* price = panel.host.Own<Price>();
    services.SubscribePrice(unloaded, "X", "A");
    Deliver("price", 0, price);
    services.SubscribePrice(loaded, "X", "A");
    Deliver("price", 1, price);
    services.SubscribeOrders(unloaded);
    services.OnPriceEvent(price, 0, 0);
    services.OnOrdersEvent(panel.host.Own<Order>(), 1, unloaded);
    EXPECT_EQ(Log(loaded), "price 0 true");
    EXPECT_EQ(unloaded->status, STATUS_STOPPED);
    EXPECT_TRUE(panel.EventsOf(unloaded).empty());
}

// Scripts that change their subscriptions while a handler walks them.
TEST_F(MarketTest, AnEntryRemovedDuringTheWalkIsNotCalledAgain) {
    Strategy* leaving = Load("function OnPrice(s, p, n) note('price ' .. n) "
                             "service('unsubscribePrice', 'X', 'A') end");
    Strategy* staying = Load();
    Price* price = panel.host.Own<Price>();
    price->instrument = instrument;
    for (Strategy* strategy : {leaving, leaving, staying}) {
        services.SubscribePrice(strategy, "X", "A");
        DeliverLast("price", price);
    }
    services.OnPriceEvent(price, 1, 0);
    EXPECT_EQ(Log(leaving), "price 1");  // its second entry left during the first call
    EXPECT_EQ(Log(staying), "price 1 true");
    services.OnPriceEvent(price, 2, 0);
    EXPECT_EQ(Log(leaving), "price 2");
    services.OnPriceEvent(price, 3, 0);
    EXPECT_EQ(Log(leaving), "");
    EXPECT_EQ(services.priceSubscribers.at(price), StrategyList{staying});
}

// Unsubscribing inside OnTick leaves the array readable, still of size 2, until the handler
// returns, and the second tick is never sent.
TEST_F(MarketTest, UnsubscribingTicksInsideOnTickEndsItsDeliveries) {
    Strategy* strategy = Load("function OnTick(s, t, i) note('tick ' .. i .. ' ' .. t:size()) "
                              "service('unsubscribeTick', 'X', 'A', '') note(t:size()) end");
    TickArray* ticks = panel.host.Own<TickArray>();
    ticks->instrument = instrument;
    ticks->items = {Tick(panel.host, "10:00:00", 10, 1), Tick(panel.host, "10:00:01", 11, 1)};
    services.SubscribeTick(strategy, "X", "A", "");
    Deliver("tick", 0, ticks);
    services.OnTickEvent(ticks, 0, 0);
    // The array stays readable until the handler is done; the second item never comes.
    EXPECT_EQ(Log(strategy), "tick 0 2; 2");
    // The unsubscribe removed the only tick subscription, leaving the map empty.
    EXPECT_TRUE(services.tickSubscribers.empty());
}

// Subscribing the chart again from OnChart ends the replay after bar 0. The summary event is still
// made, and one bar series owner remains.
TEST_F(MarketTest, ResubscribingTheChartDuringAReplayEndsTheReplay) {
    Strategy* strategy = Load("function OnChart(s, c, i) note('chart ' .. i) "
                              "service('subscribeChart', 'X', 'A', 3000, '20170104') end");
    strategy->backTest = true;
    ChartArray* chart = panel.host.Own<ChartArray>();
    for (const char* date : {"20170105", "20170104"}) {
        auto bar = std::make_shared<ChartArray::Item>();
        bar->date = date;
        bar->low = 1;
        chart->items.push_back(bar);
    }
    services.SubscribeChart(strategy, "X", "A", 3000, "20170104");
    Deliver("chart", 0, chart);
    services.OnChartEvent(chart);
    // The replay stops with the series it was replaying; the summary is still made.
    EXPECT_EQ(Log(strategy), "chart 0");
    ASSERT_EQ(panel.EventsOf(strategy).size(), 1u);
    // rfind at position 0 checks that the only event starts with the summary for the two bars.
    EXPECT_EQ(panel.EventsOf(strategy)[0].rfind("0 A from 20170104 to 20170105", 0), 0u);
    EXPECT_EQ(services.barSeriesOwners.size(), 1u);
}

}  // namespace
