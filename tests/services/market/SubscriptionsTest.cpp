// Subscribing and unsubscribing at the host and the filing of strategies, with real
// scripts and the stand-in host.
#include "MarketFixture.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/arrays/ChartArray.h"
#include "engine/arrays/DepthArray.h"
#include "engine/arrays/OrderDepthArray.h"
#include "engine/records/Account.h"
#include "engine/records/Market.h"
#include "engine/records/Price.h"

namespace {

using Strings = std::vector<std::string>;

// One way to subscribe a single kind, taking the instrument code as a parameter so the same case
// can be tried with an unknown code, a null code and the known "A". It returns whatever the
// services' subscribe returned.
struct SubscribeCase {
    const char* name;
    std::function<bool(MarketDataServices&, Strategy*, const char* code)> subscribe;
    Strings hostCalls;  // for the known instrument "A"
};

// The expected calls use FakePanel::HostCalls form, "+kind code 'source' period". A null tick
// source reaches the host as ''. Chart periods 1005 and 2005 ask for ticks, and 2005 with a
// history date adds a chart call at period 2000. Periods 3000 and 4000 both ask for a chart at
// 3000 plus the price.
std::vector<SubscribeCase> SubscribeCases() {
    return {
        {"price", [](auto& m, auto* s, auto* c) { return m.SubscribePrice(s, "X", c); }, {"+price A ''"}},
        {"full book", [](auto& m, auto* s, auto* c) { return m.SubscribeFullBook(s, "X", c); }, {"+fullbook A ''"}},
        {"depth", [](auto& m, auto* s, auto* c) { return m.SubscribeDepth(s, "X", c); }, {"+depth A ''"}},
        {"order depth", [](auto& m, auto* s, auto* c) { return m.SubscribeOrderDepth(s, "X", c); }, {"+orderdepth A ''"}},
        {"tick", [](auto& m, auto* s, auto* c) { return m.SubscribeTick(s, "X", c, "feed"); }, {"+tick A 'feed'"}},
        {"tick, null source", [](auto& m, auto* s, auto* c) { return m.SubscribeTick(s, "X", c, nullptr); }, {"+tick A ''"}},
        {"queue", [](auto& m, auto* s, auto* c) { return m.SubscribeQueue(s, "X", c, "feed"); }, {"+queue A 'feed'"}},
        {"chart of ticks", [](auto& m, auto* s, auto* c) { return m.SubscribeChart(s, "X", c, 1005, "feed"); }, {"+tick A 'feed'"}},
        {"chart of minutes", [](auto& m, auto* s, auto* c) { return m.SubscribeChart(s, "X", c, 2005, ""); }, {"+tick A ''"}},
        {"chart of minutes with history", [](auto& m, auto* s, auto* c) { return m.SubscribeChart(s, "X", c, 2005, "20170101"); },
         {"+tick A ''", "+chart A '20170101' 2000"}},
        {"chart of days", [](auto& m, auto* s, auto* c) { return m.SubscribeChart(s, "X", c, 3000, "20170101"); },
         {"+chart A '20170101' 3000", "+price A ''"}},
        {"chart of weeks", [](auto& m, auto* s, auto* c) { return m.SubscribeChart(s, "X", c, 4000, nullptr); },
         {"+chart A '' 3000", "+price A ''"}},
    };
}

// For each case, "nope" and null each return false and reach the host not at all; then "A" returns
// true and makes exactly the case's calls, in order. Host calls pile up across cases in one set of
// services, so `before` marks where the case starts.
TEST_F(MarketTest, SubscribeCallsTheHostForAKnownInstrumentOnly) {
    Strategy* strategy = Load();
    for (const SubscribeCase& c : SubscribeCases()) {
        const std::size_t before = panel.host.subscriptions.size();
        EXPECT_FALSE(c.subscribe(services, strategy, "nope")) << c.name;
        EXPECT_FALSE(c.subscribe(services, strategy, nullptr)) << c.name;
        EXPECT_EQ(panel.HostCalls(before), Strings{}) << c.name;
        EXPECT_TRUE(c.subscribe(services, strategy, "A")) << c.name;
        EXPECT_EQ(panel.HostCalls(before), c.hostCalls) << c.name;
        // Every call the case added must carry the panel's event handler, the one
        // FakePanel::EventHandler gives out.
        for (std::size_t i = before; i < panel.host.subscriptions.size(); ++i)
            EXPECT_EQ(panel.host.subscriptions[i].handler, &panel.handler) << c.name;
    }
    // Only the five chart cases file a bar series, one each. The refused "nope" and null attempts
    // file none, so there are five owners.
    EXPECT_EQ(services.barSeriesOwners.size(), 5u);
}

// Makes an object of type T that the StandInHost owns, so the test never deletes it, tied to the
// given instrument. This is the shape in which the host hands data to a subscription callback.
template <class T>
T* WithInstrument(StandInHost& host, Instrument* instrument) {
    T* object = host.Own<T>();
    object->instrument = instrument;
    return object;
}

// The data object the host keeps for a subscription of that kind.
void* HostObjectFor(StandInHost& host, const std::string& kind, Instrument* instrument) {
    // "price" and "fullbook" both get a Price. Any kind not matched below, such as "chart", falls
    // through to a ChartArray. Each call makes a new object.
    if (kind == "price" || kind == "fullbook")
        return WithInstrument<Price>(host, instrument);
    if (kind == "depth")
        return WithInstrument<DepthArray>(host, instrument);
    if (kind == "orderdepth")
        return WithInstrument<OrderDepthArray>(host, instrument);
    if (kind == "tick")
        return WithInstrument<TickArray>(host, instrument);
    if (kind == "queue")
        return WithInstrument<QueueArray>(host, instrument);
    return WithInstrument<ChartArray>(host, instrument);
}

// A subscription set up by `subscribe`, the `unsubscribe` call tried against it, and the host
// calls that the unsubscribe alone must make.
struct UnsubscribeCase {
    const char* name;
    std::function<void(MarketDataServices&, Strategy*)> subscribe;
    std::function<void(MarketDataServices&, Strategy*)> unsubscribe;
    Strings hostCalls;
};

// The cases fix whose keys the cancellation carries: the tick unsubscribe's own source ('other'),
// '' for a null queue source, and the minute chart's subscribed source rather than the
// unsubscribe's "feed". The week chart cancels at period 4000 though its subscription asked for
// 3000. A chart below 1001, another period or another instrument cancels nothing.
TEST_F(MarketTest, UnsubscribeOfTheOnlySubscriberCallsTheHostWithItsKeys) {
    const UnsubscribeCase cases[] = {
        {"price", [](auto& m, auto* s) { m.SubscribePrice(s, "X", "A"); },
         [](auto& m, auto* s) { m.UnsubscribePrice(s, "X", "A"); }, {"-price A ''"}},
        {"full book", [](auto& m, auto* s) { m.SubscribeFullBook(s, "X", "A"); },
         [](auto& m, auto* s) { m.UnsubscribeFullBook(s, "X", "A"); }, {"-fullbook A ''"}},
        {"depth", [](auto& m, auto* s) { m.SubscribeDepth(s, "X", "A"); },
         [](auto& m, auto* s) { m.UnsubscribeDepth(s, "X", "A"); }, {"-depth A ''"}},
        {"order depth", [](auto& m, auto* s) { m.SubscribeOrderDepth(s, "X", "A"); },
         [](auto& m, auto* s) { m.UnsubscribeOrderDepth(s, "X", "A"); }, {"-orderdepth A ''"}},
        {"tick, the unsubscribe's source", [](auto& m, auto* s) { m.SubscribeTick(s, "X", "A", "feed"); },
         [](auto& m, auto* s) { m.UnsubscribeTick(s, "X", "A", "other"); }, {"-tick A 'other'"}},
        {"queue", [](auto& m, auto* s) { m.SubscribeQueue(s, "X", "A", "feed"); },
         [](auto& m, auto* s) { m.UnsubscribeQueue(s, "X", "A", nullptr); }, {"-queue A ''"}},
        {"tick chart", [](auto& m, auto* s) { m.SubscribeChart(s, "X", "A", 1005, "feed"); },
         [](auto& m, auto* s) { m.UnsubscribeChart(s, "X", "A", 1005, "feed"); }, {"-tick A 'feed'"}},
        {"minute chart", [](auto& m, auto* s) { m.SubscribeChart(s, "X", "A", 2005, ""); },
         [](auto& m, auto* s) { m.UnsubscribeChart(s, "X", "A", 2005, "feed"); }, {"-tick A ''"}},
        {"day chart", [](auto& m, auto* s) { m.SubscribeChart(s, "X", "A", 3000, "S"); },
         [](auto& m, auto* s) { m.UnsubscribeChart(s, "X", "A", 3000, "S"); },
         {"-chart A 'S' 3000", "-price A ''"}},
        {"week chart: the series' code", [](auto& m, auto* s) { m.SubscribeChart(s, "X", "A", 4000, ""); },
         [](auto& m, auto* s) { m.UnsubscribeChart(s, "X", "A", 4000, ""); },
         {"-chart A '' 4000", "-price A ''"}},
        {"chart below 1001: its ticks stay", [](auto& m, auto* s) { m.SubscribeChart(s, "X", "A", 500, ""); },
         [](auto& m, auto* s) { m.UnsubscribeChart(s, "X", "A", 500, ""); }, {}},
        {"another period", [](auto& m, auto* s) { m.SubscribeChart(s, "X", "A", 3000, ""); },
         [](auto& m, auto* s) { m.UnsubscribeChart(s, "X", "A", 5000, ""); }, {}},
        {"another instrument", [](auto& m, auto* s) { m.SubscribePrice(s, "X", "A"); },
         [](auto& m, auto* s) { m.UnsubscribePrice(s, "X", "B"); }, {}},
    };
    // Each case gets fresh services with no position lookup, so filings from earlier cases cannot
    // keep a host subscription alive. The host's call list still grows across cases.
    for (const UnsubscribeCase& c : cases) {
        MarketDataServices local(panel, {});
        Strategy* strategy = Load();
        std::size_t before = panel.host.subscriptions.size();
        c.subscribe(local, strategy);
        // The host hands over one data object per subscription.
        for (std::size_t i = before; i < panel.host.subscriptions.size(); ++i) {
            const auto& call = panel.host.subscriptions[i];
            // Each subscribe call gets its own new object, so a case with two calls, such as the
            // day chart's chart and price, has two distinct data objects filed.
            void* object = HostObjectFor(panel.host, call.kind, instrument);
            call.callback(object);
        }
        // Only the calls the unsubscribe makes are compared.
        before = panel.host.subscriptions.size();
        c.unsubscribe(local, strategy);
        EXPECT_EQ(panel.HostCalls(before), c.hostCalls) << c.name;
    }
}

// Each of the two subscribe calls has its own host callback, so both are handed the same Price and
// the strategy is filed twice under it; one event then reaches the script twice. As the logs show,
// an event's third argument 0 reaches the script's flag as true and 1 as false.
TEST_F(MarketTest, PriceSubscribedTwiceIsCalledTwiceAndLeavesOnTheSecondUnsubscribe) {
    Strategy* strategy = Load();
    Price* price = panel.host.Own<Price>();
    price->instrument = instrument;
    ASSERT_TRUE(services.SubscribePrice(strategy, "X", "A"));
    ASSERT_TRUE(services.SubscribePrice(strategy, "X", "A"));
    Deliver("price", 0, price);
    Deliver("price", 1, price);
    services.OnPriceEvent(price, 4, 0);
    EXPECT_EQ(Log(strategy), "price 4 true; price 4 true");

    // The first unsubscribe takes out one filing without telling the host. The second takes out
    // the last, cancels at the host and removes the Price's entry altogether, so the next event
    // reaches nobody.
    const std::size_t before = panel.host.subscriptions.size();
    services.UnsubscribePrice(strategy, "X", "A");
    EXPECT_EQ(panel.HostCalls(before), Strings{});
    services.OnPriceEvent(price, 5, 1);
    EXPECT_EQ(Log(strategy), "price 5 false");

    services.UnsubscribePrice(strategy, "X", "A");
    EXPECT_EQ(panel.HostCalls(before), Strings{"-price A ''"});
    EXPECT_TRUE(services.priceSubscribers.empty());
    services.OnPriceEvent(price, 6, 0);
    EXPECT_EQ(Log(strategy), "");
}

// Neither a strategy that never subscribed nor an unknown code touches the filing: the host hears
// nothing, and the list under the Price is still exactly the one subscriber.
TEST_F(MarketTest, UnsubscribeByAStrategyThatNeverSubscribedChangesNothing) {
    Strategy* subscriber = Load();
    Strategy* stranger = Load();
    Price* price = panel.host.Own<Price>();
    price->instrument = instrument;
    services.SubscribePrice(subscriber, "X", "A");
    Deliver("price", 0, price);
    const std::size_t before = panel.host.subscriptions.size();
    services.UnsubscribePrice(stranger, "X", "A");
    services.UnsubscribePrice(subscriber, "X", "unknown");
    EXPECT_EQ(panel.HostCalls(before), Strings{});
    EXPECT_EQ(services.priceSubscribers.at(price), StrategyList{subscriber});
}

// The quote kinds other than price file and leave the same way.
TEST_F(MarketTest, QuoteKindsLeaveTheHostWithTheirLastSubscriber) {
    // Each subscribe's callback is handed the same host object for its kind, so both strategies'
    // filings land under one key per kind.
    Strategy* first = Load();
    Strategy* second = Load();
    Price* book = panel.host.Own<Price>();
    book->instrument = instrument;
    DepthArray* depth = panel.host.Own<DepthArray>();
    depth->instrument = instrument;
    OrderDepthArray* orderDepth = panel.host.Own<OrderDepthArray>();
    orderDepth->instrument = instrument;
    for (Strategy* strategy : {first, second}) {
        services.SubscribeFullBook(strategy, "X", "A");
        DeliverLast("fullbook", book);
        services.SubscribeDepth(strategy, "X", "A");
        DeliverLast("depth", depth);
        services.SubscribeOrderDepth(strategy, "X", "A");
        DeliverLast("orderdepth", orderDepth);
    }
    // Calls are counted from here, after both strategies have subscribed.
    const std::size_t before = panel.host.subscriptions.size();
    // The first strategy's unsubscribes leave the second still filed, so only the second's make
    // host calls: one per kind, in the order unsubscribed.
    for (Strategy* strategy : {first, second}) {
        services.UnsubscribeFullBook(strategy, "X", "A");
        services.UnsubscribeDepth(strategy, "X", "A");
        services.UnsubscribeOrderDepth(strategy, "X", "A");
    }
    EXPECT_EQ(panel.HostCalls(before), (Strings{"-fullbook A ''", "-depth A ''", "-orderdepth A ''"}));
    EXPECT_TRUE(services.fullBookSubscribers.empty());
    EXPECT_TRUE(services.depthSubscribers.empty());
    EXPECT_TRUE(services.orderDepthSubscribers.empty());
}

// Orders and positions are session-wide. Each subscribe asks the host again, with the strategy as
// cookie and a snapshot request, and files the strategy once more.
TEST_F(MarketTest, OrdersAndPositionsListEveryoneAndLeaveWhenTheListIsEmpty) {
    Strategy* strategy = Load();
    services.UnsubscribeOrders(strategy);  // nobody listed: the host is still told
    EXPECT_EQ(panel.HostCalls(), Strings{"-orders ''"});

    EXPECT_TRUE(services.SubscribeOrders(strategy));
    EXPECT_TRUE(services.SubscribeOrders(strategy));
    EXPECT_TRUE(services.SubscribePositions(strategy));
    ASSERT_EQ(panel.host.Subscriptions("orders").size(), 2u);
    EXPECT_EQ(panel.host.Subscriptions("orders")[0]->cookie, strategy);
    EXPECT_TRUE(panel.host.Subscriptions("orders")[0]->snapshot);
    EXPECT_EQ(panel.host.Subscriptions("positions")[0]->cookie, strategy);
    // Two subscribes leave the strategy listed twice, not once.
    EXPECT_EQ(services.orderSubscribers, (StrategyList{strategy, strategy}));

    // The host hears a cancellation only when the last filing goes. The first of two orders
    // unsubscribes is silent and the second sends "-orders ''", while the single positions filing
    // cancels at once.
    const std::size_t before = panel.host.subscriptions.size();
    services.UnsubscribeOrders(strategy);
    EXPECT_EQ(panel.HostCalls(before), Strings{});
    services.UnsubscribeOrders(strategy);
    services.UnsubscribePositions(strategy);
    EXPECT_EQ(panel.HostCalls(before), (Strings{"-orders ''", "-positions ''"}));
}

// For each host array and strategy, the services keep an own TickArray. It copies the host array's
// instrument and name and is marked borrowed, and after one event it reads the host's single item.
TEST_F(MarketTest, SubscribingTicksTwiceKeepsTheOwnArrayAndItsItems) {
    Strategy* strategy = Load();
    TickArray* ticks = panel.host.Own<TickArray>();
    ticks->instrument = instrument;
    ticks->name = "feed";
    ticks->items.push_back(new TickArray::Item);  // the host array owns it
    services.SubscribeTick(strategy, "X", "A", "feed");
    Deliver("tick", 0, ticks);
    services.OnTickEvent(ticks, 1, 0);
    TickArray* own = services.tickSubscribers.at(ticks).at(strategy).get();
    EXPECT_EQ(own->instrument, instrument);
    EXPECT_EQ(own->name, "feed");
    EXPECT_TRUE(own->borrowed);
    ASSERT_EQ(own->size(), 1);

    // The second subscribe and its delivery find this strategy's existing own array and keep it.
    // Its pointer and item count stay the same, with no second array and no appended items.
    services.SubscribeTick(strategy, "X", "A", "feed");
    Deliver("tick", 1, ticks);
    EXPECT_EQ(services.tickSubscribers.at(ticks).at(strategy).get(), own);
    EXPECT_EQ(own->size(), 1);
}

// Both strategies share one host TickArray and one QueueArray, which are handed to every subscribe
// call.
TEST_F(MarketTest, TickAndQueueUnsubscribeFreeTheOwnArraysAndLeaveWhenEmpty) {
    Strategy* first = Load();
    Strategy* second = Load();
    TickArray* ticks = panel.host.Own<TickArray>();
    ticks->instrument = instrument;
    QueueArray* queue = panel.host.Own<QueueArray>();
    queue->instrument = instrument;
    for (Strategy* strategy : {first, second}) {
        services.SubscribeTick(strategy, "X", "A", "s");
        DeliverLast("tick", ticks);
        services.SubscribeQueue(strategy, "X", "A", "s");
        DeliverLast("queue", queue);
    }
    const std::size_t before = panel.host.subscriptions.size();
    // The first strategy's own arrays are dropped and its key leaves the inner map, while the
    // second still holds the host subscriptions.
    services.UnsubscribeTick(first, "X", "A", "s");
    services.UnsubscribeQueue(first, "X", "A", "s");
    EXPECT_EQ(panel.HostCalls(before), Strings{});
    EXPECT_EQ(services.tickSubscribers.at(ticks).count(first), 0u);
    // The last subscriber's unsubscribes cancel both kinds with the source they were subscribed
    // with, and empty both tables.
    services.UnsubscribeTick(second, "X", "A", "s");
    services.UnsubscribeQueue(second, "X", "A", "s");
    EXPECT_EQ(panel.HostCalls(before), (Strings{"-tick A 's'", "-queue A 's'"}));
    EXPECT_TRUE(services.tickSubscribers.empty());
    EXPECT_TRUE(services.queueSubscribers.empty());
}

// A second strategy asks for a day chart with the same instrument, period and source, and takes
// over the one series. Its owner becomes the second strategy, and the first loses its chart
// indexes.
TEST_F(MarketTest, ASecondSubscriptionOfTheSameChartReplacesTheFirstStrategysSeries) {
    Strategy* first = Load();
    Strategy* second = Load();
    Price* price = panel.host.Own<Price>();
    price->instrument = instrument;
    price->date = "20170105";
    services.SubscribeChart(first, "X", "A", 3000, "");
    // The day chart is fed from the price: the price event ends in OnChart with bar index 0 and
    // the flag true.
    Deliver("price", 0, price);
    services.OnPriceEvent(price, 0, 0);
    EXPECT_EQ(Log(first), "chart 0 true");

    services.SubscribeChart(second, "X", "A", 3000, "");
    Deliver("price", 1, price);
    // Deliver index 1 is the second subscription's price callback. The take-over already shows
    // once it runs, before any event.
    ASSERT_EQ(services.barSeriesOwners.size(), 1u);
    EXPECT_EQ(services.barSeriesOwners.begin()->second, second);
    EXPECT_TRUE(first->chartIndexes.empty());
    // The first series' feed is left with no series in it.
    EXPECT_EQ(services.priceBarSeries.at(price).size(), 1u);
    // The event now reaches only the second strategy's series.
    services.OnPriceEvent(price, 0, 0);
    EXPECT_EQ(Log(first), "");
    EXPECT_EQ(Log(second), "chart 0 true");

    // A feed callback of the deleted series files nothing.
    Deliver("price", 0, price);
    EXPECT_EQ(services.priceBarSeries.at(price).size(), 1u);
}

// Four subscriptions make four owned series before any data is delivered. Unsubscribing A at 3000
// with source "other" removes both A 3000 series (sources 20170101 and 20160101) and leaves A at
// 4000 and B at 3000.
TEST_F(MarketTest, UnsubscribeChartRemovesEverySeriesOfThatPeriodWhateverItsSource) {
    Strategy* strategy = Load();
    services.SubscribeChart(strategy, "X", "A", 3000, "20170101");
    services.SubscribeChart(strategy, "X", "A", 3000, "20160101");
    services.SubscribeChart(strategy, "X", "A", 4000, "20160101");
    services.SubscribeChart(strategy, "X", "B", 3000, "20160101");
    ASSERT_EQ(services.barSeriesOwners.size(), 4u);
    services.UnsubscribeChart(strategy, "X", "A", 3000, "other");
    ASSERT_EQ(services.barSeriesOwners.size(), 2u);
    for (const auto& owned : services.barSeriesOwners)
        EXPECT_TRUE(owned.first->period == 4000 || owned.first->instrument == other);
}

// Runs twice with fresh services: once with the chart as the only taker of the price, and once
// with the same strategy also subscribed to the price directly.
TEST_F(MarketTest, DayChartLeavesPriceSubscribedWhileAStrategyTakesThePriceDirectly) {
    for (const bool directSubscriber : {false, true}) {
        MarketDataServices local(panel, {});
        Strategy* strategy = Load();
        ChartArray* chart = panel.host.Own<ChartArray>();
        Price* price = panel.host.Own<Price>();
        price->instrument = instrument;
        if (directSubscriber) {
            local.SubscribePrice(strategy, "X", "A");
            DeliverLast("price", price);
        }
        // The day chart's subscription asks the host for a chart and a price, and each call's
        // callback is handed its own object.
        local.SubscribeChart(strategy, "X", "A", 3000, "");
        DeliverLast("chart", chart);
        DeliverLast("price", price);
        const std::size_t before = panel.host.subscriptions.size();
        local.UnsubscribeChart(strategy, "X", "A", 3000, "");
        const Strings expected = directSubscriber
                                     ? Strings{"-chart A '' 3000"}
                                     : Strings{"-chart A '' 3000", "-price A ''"};
        // A direct price subscriber keeps the price at the host. Without one, dropping the chart
        // cancels the price as well.
        EXPECT_EQ(panel.HostCalls(before), expected);
        EXPECT_TRUE(local.barSeriesOwners.empty());
        // Emptied feed entries stay.
        EXPECT_EQ(local.chartBarSeries.count(chart), 1u);
    }
}

// The direct tick subscription and the minute chart's tick request are both handed the same host
// TickArray.
TEST_F(MarketTest, TickBuiltSeriesAndDirectTickSubscribersShareTheHostSubscription) {
    Strategy* direct = Load();
    Strategy* charting = Load();
    TickArray* ticks = panel.host.Own<TickArray>();
    ticks->instrument = instrument;
    services.SubscribeTick(direct, "X", "A", "");
    DeliverLast("tick", ticks);
    services.SubscribeChart(charting, "X", "A", 2005, "");
    DeliverLast("tick", ticks);

    // The last tick-built series cancels the host ticks, direct subscriber or not.
    std::size_t before = panel.host.subscriptions.size();
    services.UnsubscribeChart(charting, "X", "A", 2005, "");
    EXPECT_EQ(panel.HostCalls(before), Strings{"-tick A ''"});

    // And a host array that ever fed a series is never cancelled by unsubscribeTick.
    before = panel.host.subscriptions.size();
    services.UnsubscribeTick(direct, "X", "A", "");
    EXPECT_EQ(panel.HostCalls(before), Strings{});
    // The direct filing is gone even though the host was not told, while the series table keeps an
    // entry for the host array.
    EXPECT_TRUE(services.tickSubscribers.empty());
    EXPECT_EQ(services.tickBarSeries.count(ticks), 1u);
}

// A minute chart with a history date asks for ticks and a chart. Neither host object has an
// instrument set here.
TEST_F(MarketTest, MinuteChartWithHistoryCancelsOnlyItsTickSide) {
    Strategy* strategy = Load();
    TickArray* ticks = panel.host.Own<TickArray>();
    ChartArray* chart = panel.host.Own<ChartArray>();
    services.SubscribeChart(strategy, "X", "A", 2005, "20170101");
    DeliverLast("tick", ticks);
    DeliverLast("chart", chart);
    const std::size_t before = panel.host.subscriptions.size();
    services.UnsubscribeChart(strategy, "X", "A", 2005, "20170101");
    // Only the ticks are cancelled; the chart array stays in the series table with an empty list.
    EXPECT_EQ(panel.HostCalls(before), Strings{"-tick A ''"});
    EXPECT_TRUE(services.chartBarSeries.at(chart).empty());
}

// Session status is filed under a string key, "X:M:" for exchange X and market M.
TEST_F(MarketTest, SessionStatusReplaysTheLastStatusToLaterSubscribersOnly) {
    Strategy* first = Load();
    Strategy* second = Load();
    Market* market = panel.host.Own<Market>();
    market->exchange = "X";
    market->market = "M";

    // The first subscriber asks the host, as kind status with source 'X' and market M. Later
    // subscriptions add no host calls, as the final count of one shows.
    EXPECT_TRUE(services.SubscribeTradingSessionStatus(first, "X", "M"));
    EXPECT_EQ(panel.HostCalls(), Strings{"+status 'X' M"});
    services.SubscribeTradingSessionStatus(second, "X", "M");  // no status yet
    EXPECT_EQ(Log(second), "");

    // The event stores the Market as the key's last status and reaches both listed strategies with
    // the flag false.
    services.OnTradingSessionStatusEvent(market);
    EXPECT_EQ(services.lastSessionStatus.at("X:M:"), market);
    EXPECT_EQ(Log(first), "status false");
    EXPECT_EQ(Log(second), "status false");

    // Once a status is stored, a subscribe replays it at once to that strategy alone, with the
    // flag true.
    services.SubscribeTradingSessionStatus(second, "X", "M");  // listed already
    EXPECT_EQ(Log(second), "status true");
    services.UnsubscribeTradingSessionStatus(first, "X", "M");
    services.UnsubscribeTradingSessionStatus(second, "X", "M");
    // After each strategy unsubscribes once, the key stays with an empty list and its stored
    // status stays too. The next subscribe replays it without asking the host again.
    EXPECT_TRUE(services.sessionStatusSubscribers.at("X:M:").empty());
    services.SubscribeTradingSessionStatus(first, "X", "M");
    EXPECT_EQ(Log(first), "status true");
    EXPECT_EQ(panel.HostCalls().size(), 1u);  // the host was asked once
}

// The failing script raises with level 0, so Lua adds no position and the message is just "no".
TEST_F(MarketTest, AFailingReplayLeavesTheStrategyRunning) {
    Strategy* first = Load();
    Strategy* failing = Load("function OnTradingSessionStatus() error('no', 0) end");
    failing->status = STATUS_RUNNING;
    Market* market = panel.host.Own<Market>();
    // This subscription with empty codes, and then the event, store a status under the key of
    // empty exchange and market. The failing strategy's null codes reach the same key, so its
    // subscribe replays that status.
    services.SubscribeTradingSessionStatus(first, "", "");
    services.OnTradingSessionStatusEvent(market);
    EXPECT_TRUE(services.SubscribeTradingSessionStatus(failing, nullptr, nullptr));
    // The replay's error neither stops the strategy nor fails the subscribe. It is reported once,
    // as an event of level -1 prefixed with the callback's name.
    EXPECT_EQ(failing->status, STATUS_RUNNING);
    EXPECT_EQ(panel.EventsOf(failing), Strings{"-1 OnTradingSessionStatus:no"});
}

// Destroying the services must cancel each host subscription still held. The order of those calls
// is not fixed, so the list is sorted before comparing.
TEST_F(MarketTest, DestructionCancelsEveryHostSubscriptionLeftAndDisarmsTheCallbacks) {
    Strategy* strategy = Load();
    Price* price = panel.host.Own<Price>();
    price->instrument = instrument;
    auto local = std::make_unique<MarketDataServices>(panel, PositionLookup{});
    local->SubscribePrice(strategy, "X", "A");
    local->SubscribeTick(strategy, "X", "A", "t");
    local->SubscribeChart(strategy, "X", "A", 2005, "20170101");
    local->SubscribeChart(strategy, "X", "A", 6000, "");
    local->SubscribeOrders(strategy);
    // The queue on B is handed its object and cancelled before the destruction, so it is absent
    // from the destruction's calls.
    QueueArray* queue = panel.host.Own<QueueArray>();
    queue->instrument = other;
    local->SubscribeQueue(strategy, "X", "B", "q");
    DeliverLast("queue", queue);
    local->UnsubscribeQueue(strategy, "X", "B", "q");  // cancelled already
    // The host never handed over its depth object, so no unsubscribe reached it.
    local->SubscribeDepth(strategy, "X", "B");
    local->UnsubscribeDepth(strategy, "X", "B");
    const std::size_t before = panel.host.subscriptions.size();
    // Destroying the services is the only thing that makes calls after `before`.
    local.reset();
    Strings cancelled = panel.HostCalls(before);
    std::sort(cancelled.begin(), cancelled.end());
    // Seven cancellations in sorted order. They include the depth on B, whose own unsubscribe
    // never reached the host, and both tick sources.
    EXPECT_EQ(cancelled, (Strings{"-chart A '' 3000", "-chart A '20170101' 2000", "-depth B ''",
                                  "-orders ''", "-price A ''", "-tick A ''", "-tick A 't'"}));
    // The host may still call what it was handed: nothing happens.
    for (const auto& call : panel.host.subscriptions)
        if (call.callback)
            call.callback(price);
}

// Once hostGone is set, FakePanel::Host returns null.
TEST_F(MarketTest, WithoutAHostNothingIsSubscribedButTheListsStillFile) {
    Strategy* strategy = Load();
    auto local = std::make_unique<MarketDataServices>(panel, PositionLookup{});
    local->SubscribePrice(strategy, "X", "A");  // asked while the host was there
    panel.hostGone = true;
    // With no host, price and chart subscriptions are refused and return false. Orders and session
    // status still file and return true.
    EXPECT_FALSE(local->SubscribePrice(strategy, "X", "A"));
    EXPECT_FALSE(local->SubscribeChart(strategy, "X", "A", 3000, ""));
    EXPECT_TRUE(local->SubscribeOrders(strategy));
    EXPECT_TRUE(local->SubscribeTradingSessionStatus(strategy, "X", "M"));
    // With the host gone, unsubscribing orders empties the list but adds no host call, whereas
    // with a host present the host is told even when nobody is listed.
    local->UnsubscribeOrders(strategy);
    local->UnsubscribePrice(strategy, "X", "A");
    EXPECT_TRUE(local->orderSubscribers.empty());
    EXPECT_EQ(local->sessionStatusSubscribers.size(), 1u);
    local.reset();  // nothing to cancel at a host that is gone
    // The only host call in the whole test is the subscribe made before the host went.
    EXPECT_EQ(panel.HostCalls(), Strings{"+price A ''"});
}

}  // namespace

namespace {

// Whether the strategy is still filed anywhere a host event could find it.
bool FiledAnywhere(const MarketDataServices& m, Strategy* s) {
    // True when the strategy appears at least once in the list.
    const auto listed = [s](const StrategyList& list) {
        return std::find(list.begin(), list.end(), s) != list.end();
    };
    // The price and full-book tables share one type, so one loop walks both.
    for (const auto* table : {&m.priceSubscribers, &m.fullBookSubscribers})
        for (const auto& [data, list] : *table)
            if (listed(list))
                return true;
    for (const auto& [data, list] : m.depthSubscribers)
        if (listed(list))
            return true;
    for (const auto& [data, list] : m.orderDepthSubscribers)
        if (listed(list))
            return true;
    // Tick and queue tables map each host array to an inner map keyed by strategy, so the strategy
    // is looked up as a key there.
    for (const auto& [data, inner] : m.tickSubscribers)
        if (inner.count(s))
            return true;
    for (const auto& [data, inner] : m.queueSubscribers)
        if (inner.count(s))
            return true;
    // A bar series counts when the strategy is its owner.
    for (const auto& [series, owner] : m.barSeriesOwners)
        if (owner == s)
            return true;
    for (const auto& [key, list] : m.sessionStatusSubscribers)
        if (listed(list))
            return true;
    // The session-wide orders and positions lists are checked last.
    return listed(m.orderSubscribers) || listed(m.positionSubscribers);
}

// A case for the end of a run, with the host calls that Release of the stopping strategy alone
// must make.
struct ReleaseCase {
    const char* name;
    // Subscribes the strategy that stops and, where the case needs one, another one.
    std::function<void(MarketDataServices&, Strategy* stopping, Strategy* other)> subscribe;
    Strings hostCalls;
};

}  // namespace

// The cases cover each kind, kinds filed twice, and kinds that another strategy still needs
// through its own filing or its bars. Cancellations carry the series' own period, so the minute
// chart with history cancels its chart at 2005, though it asked the host for 2000.
TEST_F(MarketTest, ARunsEndReleasesEveryFilingAsItsOwnUnsubscriptionsWould) {
    const ReleaseCase cases[] = {
        {"price filed twice",
         [](auto& m, auto* s, auto*) { m.SubscribePrice(s, "X", "A"); m.SubscribePrice(s, "X", "A"); },
         {"-price A ''"}},
        {"full book", [](auto& m, auto* s, auto*) { m.SubscribeFullBook(s, "X", "A"); },
         {"-fullbook A ''"}},
        {"depth", [](auto& m, auto* s, auto*) { m.SubscribeDepth(s, "X", "A"); }, {"-depth A ''"}},
        {"order depth", [](auto& m, auto* s, auto*) { m.SubscribeOrderDepth(s, "X", "A"); },
         {"-orderdepth A ''"}},
        {"ticks, with the source asked for",
         [](auto& m, auto* s, auto*) { m.SubscribeTick(s, "X", "A", "feed"); }, {"-tick A 'feed'"}},
        {"queue", [](auto& m, auto* s, auto*) { m.SubscribeQueue(s, "X", "A", "feed"); },
         {"-queue A 'feed'"}},
        {"tick chart", [](auto& m, auto* s, auto*) { m.SubscribeChart(s, "X", "A", 1005, "feed"); },
         {"-tick A 'feed'"}},
        {"minute chart with history",
         [](auto& m, auto* s, auto*) { m.SubscribeChart(s, "X", "A", 2005, "S"); },
         {"-tick A ''", "-chart A 'S' 2005"}},
        {"day chart", [](auto& m, auto* s, auto*) { m.SubscribeChart(s, "X", "A", 3000, "S"); },
         {"-chart A 'S' 3000", "-price A ''"}},
        {"orders and positions, each filed twice",
         [](auto& m, auto* s, auto*) {
             // Each kind filed twice must still end in one cancellation per kind.
             m.SubscribeOrders(s); m.SubscribeOrders(s);
             m.SubscribePositions(s); m.SubscribePositions(s);
         },
         {"-orders ''", "-positions ''"}},
        {"session status: its entry stays, the host is not asked",
         [](auto& m, auto* s, auto*) { m.SubscribeTradingSessionStatus(s, "X", "MAIN"); }, {}},
        {"a price another strategy still takes",
         [](auto& m, auto* s, auto* o) { m.SubscribePrice(s, "X", "A"); m.SubscribePrice(o, "X", "A"); },
         {}},
        {"a price another strategy's day bars still take",
         [](auto& m, auto* s, auto* o) { m.SubscribePrice(s, "X", "A"); m.SubscribeChart(o, "X", "A", 3000, ""); },
         {}},
        {"ticks another strategy's minute bars still take",
         [](auto& m, auto* s, auto* o) { m.SubscribeTick(s, "X", "A", ""); m.SubscribeChart(o, "X", "A", 2005, ""); },
         {}},
        {"orders another strategy still takes",
         [](auto& m, auto* s, auto* o) { m.SubscribeOrders(s); m.SubscribeOrders(o); }, {}},
    };
    for (const ReleaseCase& c : cases) {
        // Fresh services each case, so only this case's filings decide what Release cancels.
        MarketDataServices local(panel, {});
        Strategy* stopping = Load();
        Strategy* other = Load();
        std::size_t before = panel.host.subscriptions.size();
        c.subscribe(local, stopping, other);
        // The host keeps one data object of each kind for the instrument.
        std::map<std::string, void*> objects;
        // One object per kind: a second call of the same kind, as with the price filed twice, gets
        // the same object, so both filings share one key. Calls without a callback are skipped.
        for (std::size_t i = before; i < panel.host.subscriptions.size(); ++i) {
            const auto& call = panel.host.subscriptions[i];
            void*& object = objects[call.kind];
            if (!object)
                object = HostObjectFor(panel.host, call.kind, instrument);
            if (call.callback)
                call.callback(object);
        }
        // The other strategy's filing is noted before the release, so the check below can show the
        // release left it as it was.
        const bool otherFiled = FiledAnywhere(local, other);
        before = panel.host.subscriptions.size();
        local.Release(stopping);
        EXPECT_EQ(panel.HostCalls(before), c.hostCalls) << c.name;
        EXPECT_FALSE(FiledAnywhere(local, stopping)) << c.name;
        EXPECT_EQ(FiledAnywhere(local, other), otherFiled) << c.name;
        // Released twice: nothing more happens.
        before = panel.host.subscriptions.size();
        // A second Release of a strategy already taken out must reach the host not at all.
        local.Release(stopping);
        EXPECT_EQ(panel.HostCalls(before), Strings{}) << c.name;
    }
}
