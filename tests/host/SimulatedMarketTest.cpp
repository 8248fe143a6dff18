// The stand-in terminal's market and trading session, in process: the market's clock,
// its answers to subscriptions, the sameness of runs of one seed, and the session's
// handling of the plug-in's order messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/event.h>

#include "engine/records/Instrument.h"
#include "engine/records/Order.h"
#include "engine/records/Position.h"
#include "engine/records/Price.h"
#include "host/StandInHost.h"
#include "host/market/MarketClock.h"
#include "host/market/SimulatedMarket.h"
#include "host/market/TradingSession.h"
#include "shell/HostEvents.h"

namespace {

// A panel's stand-in: keeps the host events queued to it.
class EventSink : public wxEvtHandler {
public:
    struct Received {
        int id;
        void* object;
        long extra;
    };
    EventSink() {
        Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
            received.push_back({e.GetId(), e.GetClientData(), e.GetExtraLong()});
        });
    }
    std::vector<Received> Take() {
        wxAppConsole* app = wxAppConsole::GetInstance();  // a console one: no display here
        while (app->HasPendingEvents())
            app->ProcessPendingEvents();
        return std::exchange(received, {});
    }
    std::vector<Received> received;
};

TEST(MarketClock, KeepsSessionHoursAndSkipsWeekends) {
    MarketClock clock("20250103", 15 * 60);  // a Friday, quarter-hour steps
    EXPECT_EQ(clock.Date() + " " + clock.Time(), "20250103 09:30:00");
    EXPECT_TRUE(clock.IsOpen());
    EXPECT_EQ(clock.Advance(), MarketClock::Change::Trading);
    EXPECT_EQ(clock.Time(), "09:45:00");
    int steps = 1;
    while (clock.Advance() == MarketClock::Change::Trading)
        ++steps;
    EXPECT_EQ(steps, 25);  // 6.5 hours of quarter hours, the last one reaching the close
    EXPECT_EQ(clock.Time(), "16:00:00");
    EXPECT_TRUE(clock.IsClosed());
    EXPECT_EQ(clock.Advance(), MarketClock::Change::NewDay);
    EXPECT_EQ(clock.Date(), "20250106");  // Monday
    EXPECT_TRUE(clock.IsPreOpen());
    EXPECT_EQ(clock.Advance(), MarketClock::Change::Opened);
    EXPECT_EQ(clock.Time(), "09:30:00");
    EXPECT_EQ(MarketClock::PreviousWeekday("20250106"), "20250103");
}

// The last prices of every instrument after some steps of a market of that seed.
std::vector<double> PricesAfter(std::uint64_t seed, int steps) {
    StandInHost host;
    MarketClock clock;
    SimulatedMarket market(host, clock, seed);
    std::vector<double> prices;
    for (int i = 0; i < steps; ++i) {
        market.Step();
        for (auto& data : market.Instruments())
            prices.push_back(data->price.last);
    }
    return prices;
}

TEST(SimulatedMarket, OneSeedGivesOneMarket) {
    const auto first = PricesAfter(5, 300);
    EXPECT_EQ(PricesAfter(5, 300), first);
    EXPECT_NE(PricesAfter(6, 300), first);
}

TEST(SimulatedMarket, PricesKeepToTheInstrumentsTicks) {
    StandInHost host;
    MarketClock clock;
    SimulatedMarket market(host, clock, 9);
    for (int i = 0; i < 500; ++i)
        market.Step();
    for (auto& data : market.Instruments()) {
        const double ticks = data->price.last / data->entry->tick;
        EXPECT_NEAR(ticks, std::round(ticks), 1e-6) << data->instrument->code;
        EXPECT_LT(data->price.bid, data->price.ask) << data->instrument->code;
        EXPECT_GT(data->price.deals, 0) << data->instrument->code;
    }
}

TEST(SimulatedMarket, AnswersSubscriptionsWithItsObjectsAndFeedsThemUntilCancelled) {
    StandInHost host;
    MarketClock clock;
    SimulatedMarket market(host, clock, 3);
    EventSink panel;
    Instrument* instrument = host.FindInstrument("NVLX", "NASDAQ");
    ASSERT_NE(instrument, nullptr);
    EXPECT_EQ(instrument->currency, "USD");
    EXPECT_EQ(instrument->decimal, 2);

    void* price = nullptr;
    void* days = nullptr;
    host.SubscribePrice(&panel, instrument, "", [&](void* object) { price = object; });
    host.SubscribeChart(&panel, instrument, "", 3000, [&](void* object) { days = object; });
    market.Step();
    ASSERT_EQ(price, &market.Find(instrument)->price);
    ASSERT_EQ(days, &market.Find(instrument)->dayHistory);

    // Daily history newest first, ending the weekday before the market's first day.
    const auto& bars = static_cast<ChartArray*>(days)->items;
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars.front()->date, MarketClock::PreviousWeekday(clock.Date()));
    EXPECT_GT(bars.front()->date, bars.back()->date);
    EXPECT_EQ(bars.back()->host_mark, -1);

    const auto snapshot = panel.Take();
    ASSERT_GE(snapshot.size(), 2u);
    EXPECT_EQ(snapshot[0].id, ID_HOST_PRICE);
    EXPECT_EQ(snapshot[0].extra, 1);
    EXPECT_EQ(snapshot[1].id, ID_HOST_CHART);

    int live = 0;
    for (int i = 0; i < 200; ++i)
        market.Step();
    for (const auto& event : panel.Take()) {
        EXPECT_EQ(event.id, ID_HOST_PRICE);
        EXPECT_EQ(event.object, price);
        EXPECT_EQ(event.extra, 0);
        ++live;
    }
    EXPECT_GT(live, 0);

    host.UnsubscribePrice(&panel, instrument, "");
    for (int i = 0; i < 200; ++i)
        market.Step();
    EXPECT_TRUE(panel.Take().empty());
}

// A burst of subscriptions of one price gets one snapshot per panel while that one is
// still queued: the panel calls each of its filings once per event, so N subscriptions
// cost N calls, not N events of N calls. Once delivered, a new subscription gets its own.
TEST(SimulatedMarket, QueuesOneSnapshotOfAnObjectToAPanelUntilItIsDelivered) {
    StandInHost host;
    MarketClock clock;
    SimulatedMarket market(host, clock, 3);
    EventSink panel, other;
    Instrument* instrument = host.FindInstrument("NVLX", "NASDAQ");
    ASSERT_NE(instrument, nullptr);
    const auto snapshots = [](const std::vector<EventSink::Received>& events, int id) {
        return std::count_if(events.begin(), events.end(), [id](const auto& event) {
            return event.id == id && event.extra == 1;
        });
    };

    for (int i = 0; i < 1000; ++i)
        host.SubscribePrice(&panel, instrument, "", nullptr);
    host.SubscribePrice(&other, instrument, "", nullptr);
    host.SubscribeDepth(&panel, instrument, "", nullptr);
    market.Step();
    for (int i = 0; i < 500; ++i)
        host.SubscribePrice(&panel, instrument, "", nullptr);
    market.Step();
    auto events = panel.Take();
    EXPECT_EQ(snapshots(events, ID_HOST_PRICE), 1);
    EXPECT_EQ(snapshots(events, ID_HOST_DEPTH), 1) << "another object has its own";
    EXPECT_EQ(snapshots(other.Take(), ID_HOST_PRICE), 1) << "another panel has its own";

    host.SubscribePrice(&panel, instrument, "", nullptr);
    host.SubscribePrice(&panel, instrument, "", nullptr);
    market.Step();
    events = panel.Take();
    EXPECT_EQ(snapshots(events, ID_HOST_PRICE), 1) << "delivered: the next one is queued";
}

// A panel's stand-in that files price subscribers as the plug-in does: a subscription's
// callback files it under the host's record, and each price event reaches every filing
// of its record, which notes what the record shows when the event is handled.
class FilingPanel : public wxEvtHandler {
public:
    struct Seen {
        bool live;
        std::string date, time, status;
        double last, volume, bid, ask;
        int deals;
    };

    FilingPanel() {
        Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
            if (event.GetId() != ID_HOST_PRICE)
                return;
            const auto* price = static_cast<const Price*>(event.GetClientData());
            for (const auto& [name, record] : filings)
                if (record == price)
                    seen[name].push_back({event.GetExtraLong() != 1, price->date, price->time,
                                          price->status, price->last, price->volume,
                                          price->bid, price->ask, price->deals});
        });
    }

    // Subscribes the instrument's price for a filing of that name.
    void Subscribe(StandInHost& host, Instrument* instrument, const std::string& name) {
        host.SubscribePrice(this, instrument, "", [this, name](void* object) {
            filings.emplace_back(name, static_cast<Price*>(object));
        });
    }

    // Steps the market and hands the panel its events after each step, until the filing
    // has seen that many prices.
    void StepUntilSeen(SimulatedMarket& market, const std::string& name, std::size_t count) {
        for (int step = 0; step < 10000 && seen[name].size() < count; ++step) {
            market.Step();
            Deliver();
        }
    }

    static void Deliver() {
        wxAppConsole* app = wxAppConsole::GetInstance();
        while (app->HasPendingEvents())
            app->ProcessPendingEvents();
    }

    std::vector<std::pair<std::string, const Price*>> filings;
    std::map<std::string, std::vector<Seen>> seen;
};

// What a filing saw: its snapshot first, then each trade of its instrument once (the
// count of deals goes up by one from each price to the next).
void ExpectSnapshotThenEachTradeOnce(const std::vector<FilingPanel::Seen>& seen) {
    ASSERT_GE(seen.size(), 2u);
    EXPECT_FALSE(seen[0].live) << "the first price is the filing's snapshot";
    for (std::size_t i = 1; i < seen.size(); ++i) {
        SCOPED_TRACE("price " + std::to_string(i + 1) + " at " + seen[i].time);
        EXPECT_TRUE(seen[i].live);
        EXPECT_EQ(seen[i].deals, seen[i - 1].deals + 1);
        EXPECT_FALSE(seen[i].date == seen[i - 1].date && seen[i].time == seen[i - 1].time &&
                     seen[i].last == seen[i - 1].last && seen[i].volume == seen[i - 1].volume &&
                     seen[i].bid == seen[i - 1].bid && seen[i].ask == seen[i - 1].ask &&
                     seen[i].status == seen[i - 1].status)
            << "the same price twice";
    }
}

// The panel reads a snapshot's record when it handles the event: the market holds the
// record still until then, so the snapshot shows the price of the subscription's answer
// and the next live price is the next trade.
TEST(SimulatedMarket, ASnapshotShowsThePriceAsAnsweredAndEachTradeFollowsOnce) {
    StandInHost host;
    MarketClock clock;
    SimulatedMarket market(host, clock, 3);
    FilingPanel panel;
    for (auto& data : market.Instruments())
        panel.Subscribe(host, data->instrument, data->instrument->code);
    for (auto& data : market.Instruments()) {
        const std::string code = data->instrument->code;
        SCOPED_TRACE(code);
        panel.StepUntilSeen(market, code, 4);
        ExpectSnapshotThenEachTradeOnce(panel.seen[code]);
    }
}

// A live price queued to the panel before a subscription would reach the new filing
// when it is handled, after the filing: the subscription is answered once the panel has
// had it, and the filing hears of the price through its snapshot.
TEST(SimulatedMarket, ASubscriptionWaitsForTheLivePricesQueuedBeforeIt) {
    StandInHost host;
    MarketClock clock;
    SimulatedMarket market(host, clock, 3);
    FilingPanel panel;
    Instrument* instrument = host.FindInstrument("NVLX", "NASDAQ");
    ASSERT_NE(instrument, nullptr);
    const Price& price = market.Find(instrument)->price;
    panel.Subscribe(host, instrument, "early");
    panel.StepUntilSeen(market, "early", 1);

    // A trade of the instrument, not yet handled by the panel, when the next one asks.
    const int deals = price.deals;
    for (int step = 0; step < 10000 && price.deals == deals; ++step)
        market.Step();
    ASSERT_GT(price.deals, deals);
    panel.Subscribe(host, instrument, "late");
    market.Step();
    FilingPanel::Deliver();

    panel.StepUntilSeen(market, "late", 3);
    ExpectSnapshotThenEachTradeOnce(panel.seen["late"]);
}

TEST(SimulatedMarket, TradesReachATickSubscriberFromItsSubscriptionOn) {
    StandInHost host;
    MarketClock clock;
    SimulatedMarket market(host, clock, 8);
    Instrument* instrument = host.FindInstrument("8801", "HKEX");
    MarketInstrument& data = *market.Find(instrument);
    for (int i = 0; i < 100; ++i)
        market.Step();
    const int dealsBefore = data.price.deals;
    ASSERT_GT(dealsBefore, 0);

    EventSink late;
    TickArray* ticks = nullptr;
    host.SubscribeTick(&late, instrument, "", [&](void* object) {
        ticks = static_cast<TickArray*>(object);
    });
    for (int i = 0; i < 100; ++i)
        market.Step();
    ASSERT_NE(ticks, nullptr);
    EXPECT_EQ(ticks->size(), data.price.deals - dealsBefore);
    ASSERT_GT(ticks->size(), 0);
    EXPECT_DOUBLE_EQ(ticks->get(ticks->size() - 1)->price, data.price.last);
    for (const auto& event : late.Take())
        EXPECT_EQ(event.object, ticks);
}

// Sends a new order as the plug-in does, through the host's FIX session.
void SendNewOrder(StandInHost& host, char side, double qty, char type, double price) {
    FixMessage* message = host.GetSession()->NewMessage("D");
    message->Body()
        .SetString(1, "ACC")
        .SetString(207, "NASDAQ")
        .SetString(55, "NVLX")
        .SetChar(54, side)
        .SetDouble(38, qty)
        .SetChar(40, type);
    if (type == '2')
        message->Body().SetDouble(44, price);
    message->Body().SetString(9902, "Momentum");
    host.SendFixMessage(host.GetSession(), message, "D", true, false, false);
    host.GetSession()->ReleaseMessage(message);
}

class TradingSessionTest : public ::testing::Test {
protected:
    TradingSessionTest() : market(host, clock, 4), session(host, market) {
        host.onSend = [this](const StandInHost::SentMessage& sent) { session.Receive(sent); };
        market.afterTrade = [this](MarketInstrument& data) { session.Match(data); };
        host.SubscribeOrders(&panel, "", true, nullptr);
        host.SubscribePositions(&panel, "", true, nullptr);
        market.Step();
        panel.Take();
    }

    // Steps until the instrument has traded once more.
    void TradeOnce() {
        const int deals = Nvlx().price.deals;
        while (Nvlx().price.deals == deals)
            market.Step();
    }
    MarketInstrument& Nvlx() { return *market.Find(host.FindInstrument("NVLX", "NASDAQ")); }

    StandInHost host;
    MarketClock clock;
    SimulatedMarket market;
    TradingSession session;
    EventSink panel;
};

TEST_F(TradingSessionTest, FillsAMarketOrderAtTheNextTradeAndKeepsThePosition) {
    SendNewOrder(host, '1', 10, '1', 0);
    ASSERT_EQ(host.orders.size(), 1u);
    Order* order = host.orders.begin()->second;
    EXPECT_EQ(order->order_status, '0');
    EXPECT_EQ(order->reserved_s, "Momentum");
    EXPECT_EQ(order->instrument, Nvlx().instrument);

    TradeOnce();
    EXPECT_EQ(order->order_status, '2');
    EXPECT_DOUBLE_EQ(order->exec_qty, 10);
    EXPECT_DOUBLE_EQ(order->exec_price, Nvlx().price.ask);
    Position* position = host.positions.at("ACCNVLXNASDAQ");
    EXPECT_DOUBLE_EQ(position->qtynet, 10);
    EXPECT_DOUBLE_EQ(position->pricenet, order->exec_price);

    std::vector<int> ids;
    for (const auto& event : panel.Take())
        ids.push_back(event.id);
    EXPECT_EQ(ids, (std::vector<int>{ID_HOST_ORDERS, ID_HOST_ORDERS, ID_HOST_POSITIONS}));

    // Selling more than is held turns the position short and realises the closed part.
    SendNewOrder(host, '2', 15, '1', 0);
    TradeOnce();
    EXPECT_DOUBLE_EQ(position->qtynet, -5);
    const Order* sale = host.orders.rbegin()->second;
    EXPECT_NEAR(position->realizedpl, (sale->exec_price - order->exec_price) * 10, 1e-9);
}

TEST_F(TradingSessionTest, RestsALimitOrderOutOfReachAndCancelsOrReplacesIt) {
    const double far = Nvlx().price.last * 0.5;
    SendNewOrder(host, '1', 5, '2', far);
    Order* order = host.orders.begin()->second;
    for (int i = 0; i < 5; ++i)
        TradeOnce();
    EXPECT_EQ(order->order_status, '0');

    FixMessage* replace = host.GetSession()->NewMessage("G");
    replace->Body().SetString(37, order->orderid.c_str()).SetDouble(38, 7).SetDouble(44, far);
    host.SendFixMessage(host.GetSession(), replace, "G", true, false, false);
    EXPECT_DOUBLE_EQ(order->order_qty, 7);

    FixMessage* cancel = host.GetSession()->NewMessage("F");
    cancel->Body().SetString(37, order->orderid.c_str());
    host.SendFixMessage(host.GetSession(), cancel, "F", true, false, false);
    EXPECT_EQ(order->order_status, '4');
    TradeOnce();
    EXPECT_EQ(order->order_status, '4');

    std::vector<std::string> what;
    for (const auto& entry : session.Record())
        what.push_back(entry.what);
    EXPECT_EQ(what, (std::vector<std::string>{"new", "replace", "cancel"}));
}

TEST_F(TradingSessionTest, RejectsWhatItCannotTrade) {
    struct Case {
        const char* why;
        double qty;
        char type;
        double price;
    };
    for (const Case& c : {Case{"quantity is not a whole number of lots", 0, '1', 0},
                          Case{"limit order without a price", 1, '2', 0}}) {
        SendNewOrder(host, '1', c.qty, c.type, c.price);
        const Order* order = host.orders.rbegin()->second;
        EXPECT_EQ(order->order_status, '8') << c.why;
        EXPECT_EQ(order->text, c.why);
    }
    TradeOnce();
    EXPECT_EQ(host.positions.count("ACCNVLXNASDAQ"), 0u);
}

}  // namespace
