// A strategy that has stopped, whichever way it stopped, hears of nothing and trades no
// more: real scripts started through the panel's commands, the host's data handed over
// and queued to the panel as the host does it, in Signal and in Order mode.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <functional>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "engine/arrays/ChartArray.h"
#include "engine/arrays/TickArray.h"
#include "engine/records/Instrument.h"
#include "engine/records/Order.h"
#include "engine/records/Position.h"
#include "engine/records/Price.h"
#include "services/ServicesHub.h"
#include "shell/HostEvents.h"
#include "window/lists/OrderModel.h"

namespace {

bool AnswerYes() { return true; }

// Counts every call it gets in `calls`; a price of 99 asks to end the strategy, a
// negative price fails, any other price buys one unit.
const char* const TRADER = R"(
calls = 0
function Initialize(s)
  s:subscribePrice('X', '700')
  s:subscribeTick('X', '700', '')
  s:subscribeChart('X', '700', 3000, '')
  s:subscribeOrders()
  s:subscribePositions()
  s:startTimer(1, 60000)
  return true
end
function OnPrice(s, p, n, flag)
  calls = calls + 1
  if p.last == 99 then s:terminate('enough') return end
  if p.last < 0 then error('no such price', 0) end
  s:marketOrder('A1', 'X', '700', 49, 1, '', 48, nil, nil)
end
function OnTick(s) calls = calls + 1 end
function OnChart(s) calls = calls + 1 end
function OnOrders(s) calls = calls + 1 end
function OnPositions(s) calls = calls + 1 end
function OnTimer(s) calls = calls + 1 end
function Destroy(s) end
)";

class StoppedStrategyTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        settings.put("setting.general.<xmlattr>.direct_order_to_market", true);
        host.AddInstrument("700", "X")->currency = "HKD";
        price = host.Own<Price>();
        price->instrument = host.instruments.begin()->second;
        price->date = "20261215";
        price->time = "10:00:00";
        ticks = host.Own<TickArray>();
        ticks->instrument = price->instrument;
        order = host.AddOrder("H1");
        position = host.AddPosition("A1", "700", "X");
    }

    void Script(const std::string& name, const std::string& source = TRADER) {
        TempFolder::Write(UserFolder() + "/" + name + ".lua", source);
    }

    void Start(Strategy* strategy, int mode) {
        if (mode == MODE_ORDER) {
            panel->askOrderStart = &AnswerYes;
            Command(ID_MODE_ORDER, strategy);
        }
        Command(ID_START, strategy);
        ASSERT_EQ(strategy->status, STATUS_RUNNING);
        // The host hands its data objects to the subscriptions made since the last time.
        for (; handedOver < host.subscriptions.size(); ++handedOver) {
            const auto& call = host.subscriptions[handedOver];
            if (!call.subscribe || !call.callback)
                continue;
            if (call.kind == "price")
                call.callback(price);
            else if (call.kind == "tick")
                call.callback(ticks);
            else if (call.kind == "chart")
                call.callback(host.Own<ChartArray>());
        }
    }

    void Queue(int id, void* data, long x = 0) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetClientData(data);
        event.SetInt(1);
        event.SetExtraLong(x);
        panel->GetEventHandler()->AddPendingEvent(event);
        ProcessPendingEvents();
    }

    void PriceAt(double last) {
        price->last = last;
        Queue(ID_HOST_PRICE, price);
    }

    // One event of every kind the script subscribed to.
    void EveryKindOfData() {
        PriceAt(10);  // also a day bar of the price-fed series
        auto* tick = new TickArray::Item();
        tick->date = price->date;
        tick->time = price->time;
        tick->price = 10;
        tick->qty = 100;
        ticks->items.push_back(tick);
        Queue(ID_HOST_TICK, ticks);
        Queue(ID_HOST_ORDERS, order);
        Queue(ID_HOST_POSITIONS, position);
    }

    int Calls(Strategy* strategy) { return std::stoi(Global(strategy, "calls")); }

    // Hands over an event of every kind: none of the stopped strategies is called or
    // records an event, and no order of theirs is listed or sent.
    void ExpectNothingReaches(const std::vector<Strategy*>& stopped) {
        std::vector<int> calls;
        std::vector<std::size_t> events;
        for (Strategy* strategy : stopped) {
            calls.push_back(Calls(strategy));
            events.push_back(EventsOf(strategy));
        }
        const std::size_t signals = panel->GetOrderModel()->rows.size();
        const std::size_t sent = NewOrdersSent();
        EveryKindOfData();
        for (std::size_t i = 0; i < stopped.size(); ++i) {
            EXPECT_EQ(Calls(stopped[i]), calls[i]) << stopped[i]->name;
            EXPECT_EQ(EventsOf(stopped[i]), events[i]) << stopped[i]->name;
        }
        EXPECT_EQ(panel->GetOrderModel()->rows.size(), signals);
        EXPECT_EQ(NewOrdersSent(), sent);
    }

    std::size_t EventsOf(Strategy* strategy) const {
        const auto found = panel->Events().find(strategy);
        return found == panel->Events().end() ? 0 : found->second.size();
    }

    // The host calls of that kind since the given call: "+" subscribe, "-" unsubscribe.
    std::string HostCalls(const std::string& kind, std::size_t from) const {
        std::string calls;
        for (std::size_t i = from; i < host.subscriptions.size(); ++i)
            if (host.subscriptions[i].kind == kind)
                calls += host.subscriptions[i].subscribe ? "+" : "-";
        return calls;
    }

    std::size_t NewOrdersSent() const {
        std::size_t count = 0;
        for (const auto& sent : host.sent)
            count += sent.type == "D";
        return count;
    }

    Price* price = nullptr;
    TickArray* ticks = nullptr;
    Order* order = nullptr;
    Position* position = nullptr;
    std::size_t handedOver = 0;
};

struct StopRoute {
    const char* name;
    std::function<void(Strategy*)> stop;
    int statusAfter;
};

TEST_F(StoppedStrategyTest, AStoppedStrategyIsCalledForNothingAndSendsNothing) {
    const std::vector<StopRoute> routes = {
        {"Stop", [this](Strategy* s) { Command(ID_STOP, s); }, STATUS_STOPPED},
        {"Stop all", [this](Strategy*) { Command(ID_STOP_ALL); }, STATUS_STOPPED},
        {"its own terminate", [this](Strategy*) { PriceAt(99); }, STATUS_STOPPED},
        {"a failed callback", [this](Strategy*) { PriceAt(-1); }, STATUS_ERROR},
    };
    for (std::size_t i = 0; i < routes.size() * 2; ++i)
        Script("Trader" + std::to_string(i));
    Create();
    for (std::size_t i = 0; i < routes.size() * 2; ++i) {
        const StopRoute& route = routes[i % routes.size()];
        const int mode = i < routes.size() ? MODE_SIGNAL : MODE_ORDER;
        SCOPED_TRACE(std::string(route.name) + (mode == MODE_ORDER ? ", Order mode" : ", Signal mode"));
        Strategy* strategy = Find("Trader" + std::to_string(i));
        Start(strategy, mode);

        // Running, it hears of everything and trades.
        EveryKindOfData();
        ASSERT_GE(Calls(strategy), 5);
        ASSERT_EQ(strategy->buy_nb, 1);
        ASSERT_NE(panel->Hub().Timers().TimersOf(strategy), nullptr);

        const std::size_t beforeStop = host.subscriptions.size();
        route.stop(strategy);
        ASSERT_EQ(strategy->status, route.statusAfter);

        // What it subscribed is cancelled at the host: it was the only subscriber.
        for (const char* kind : {"price", "tick", "chart", "orders", "positions"})
            EXPECT_EQ(HostCalls(kind, beforeStop), "-") << kind;
        EXPECT_EQ(panel->Hub().Timers().TimersOf(strategy), nullptr);

        ExpectNothingReaches({strategy});
        EXPECT_EQ(strategy->buy_nb, 1);
        EXPECT_EQ(strategy->status, route.statusAfter);
    }
}

TEST_F(StoppedStrategyTest, ALostSessionStopsTheStrategyForGood) {
    Script("Trader");
    Create();
    Strategy* strategy = Find("Trader");
    Start(strategy, MODE_ORDER);
    host.hasSession = false;
    PriceAt(10);  // its order finds no session
    ASSERT_EQ(strategy->status, STATUS_ERROR);

    host.hasSession = true;
    ExpectNothingReaches({strategy});
    EXPECT_EQ(panel->Hub().Timers().TimersOf(strategy), nullptr);
    // Asked for by the script and by its day bars, cancelled once neither takes it.
    EXPECT_EQ(HostCalls("price", 0), "++-");
}

TEST_F(StoppedStrategyTest, StartedAgainItGetsEachPriceOnce) {
    Script("Again", "prices = 0\n"
                    "function Initialize(s) return s:subscribePrice('X', '700') end\n"
                    "function OnPrice(s) prices = prices + 1 end\n"
                    "function Destroy(s) end\n");
    Create();
    Strategy* strategy = Find("Again");
    Start(strategy, MODE_SIGNAL);
    // Kept apart: the host's record of calls grows with the next start.
    const auto firstRun = host.Subscriptions("price").at(0)->callback;
    Command(ID_STOP, strategy);
    Start(strategy, MODE_SIGNAL);
    // The host calls the first run's subscription back once more: it files nothing now.
    firstRun(price);
    PriceAt(10);
    EXPECT_EQ(Global(strategy, "prices"), "1");
    PriceAt(11);
    EXPECT_EQ(Global(strategy, "prices"), "2");
    // One filing, one host subscription standing.
    EXPECT_EQ(panel->Hub().Market().priceSubscribers.at(price).size(), 1u);
    EXPECT_EQ(HostCalls("price", 0), "+-+");
}

TEST_F(StoppedStrategyTest, AFailedStartKeepsNothingThatInitializeAskedFor) {
    Script("Refuses", "prices = 0\n"
                      "function Initialize(s)\n"
                      "  s:subscribePrice('X', '700') s:startTimer(1, 60000)\n"
                      "  return false\n"
                      "end\n"
                      "function OnPrice(s)\n"
                      "  prices = prices + 1\n"
                      "  s:marketOrder('A1', 'X', '700', 49, 1, '', 48, nil, nil)\n"
                      "end\n");
    Create();
    Strategy* strategy = Find("Refuses");
    Command(ID_START, strategy);
    ASSERT_EQ(strategy->status, STATUS_ERROR);
    EXPECT_EQ(panel->Hub().Timers().TimersOf(strategy), nullptr);
    // The host hands its price over only now: the run it was asked for has ended.
    const auto calls = host.Subscriptions("price");
    ASSERT_EQ(calls.size(), 1u);
    calls[0]->callback(price);
    EXPECT_TRUE(panel->Hub().Market().priceSubscribers.empty());
    PriceAt(10);
    EXPECT_EQ(Global(strategy, "prices"), "0");
    EXPECT_TRUE(panel->GetOrderModel()->rows.empty());
}

TEST_F(StoppedStrategyTest, AStrategyThatLeftTheListGetsNothing) {
    Script("Deleted");
    Script("Vanished");
    Create();
    Strategy* deleted = Find("Deleted");
    Strategy* vanished = Find("Vanished");
    Start(deleted, MODE_SIGNAL);
    Start(vanished, MODE_ORDER);
    EveryKindOfData();
    Command(ID_STOP, deleted);
    Command(ID_STOP, vanished);

    // Delete, answered Yes; the other script is removed outside and the list refreshed.
    struct AnswerYesToAll : wxModalDialogHook {
        int Enter(wxDialog*) override { return wxID_YES; }
        void Exit(wxDialog*) override {}
    } answer;
    answer.Register();
    Command(ID_DELETE, deleted);
    answer.Unregister();
    ASSERT_EQ(std::remove((UserFolder() + "/Vanished.lua").c_str()), 0);
    Command(ID_REFRESH);
    ASSERT_TRUE(panel->GetStrategyModel()->rows.empty());

    ExpectNothingReaches({deleted, vanished});
    EXPECT_TRUE(panel->Hub().Market().priceSubscribers.empty());
}

}  // namespace
