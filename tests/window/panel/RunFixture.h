// A panel with real scripts started through its commands, and the host's data handed
// over and queued to the panel as the host does it: the fixture of the tests of how a
// strategy's run ends.
#pragma once

#include <gtest/gtest.h>
#include <wx/timer.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "PanelFixture.h"
#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "engine/arrays/ChartArray.h"
#include "engine/arrays/DepthArray.h"
#include "engine/arrays/OrderDepthArray.h"
#include "engine/arrays/QueueArray.h"
#include "engine/arrays/TickArray.h"
#include "engine/records/Instrument.h"
#include "engine/records/Order.h"
#include "engine/records/Position.h"
#include "engine/records/Price.h"
#include "services/ServicesHub.h"
#include "shell/HostEvents.h"
#include "window/lists/OrderModel.h"

inline bool AnswerYes() { return true; }

// Counts every call it gets in `calls`; a price of 99 asks to end the strategy, a
// negative price fails, any other price buys one unit.
inline const char* const TRADER = R"(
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

class RunFixture : public PanelFixture {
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
        AnswerSubscriptions();
    }

    // The host hands its data objects to the subscriptions made since the last time.
    void AnswerSubscriptions() {
        for (; handedOver < host.subscriptions.size(); ++handedOver) {
            // A copy: what the callback does may grow the host's record.
            const StandInHost::SubscriptionCall call = host.subscriptions[handedOver];
            if (call.subscribe && call.callback)
                call.callback(HostObject(call));
        }
    }

    // The host's one data object for what the call asks for: the same one for every
    // subscription to the same data.
    void* HostObject(const StandInHost::SubscriptionCall& call) {
        const bool first = call.instrument == price->instrument;
        if (call.kind == "price" || call.kind == "fullbook")
            return first ? price : Made<Price>(call);
        if (call.kind == "tick")
            return first ? ticks : Made<TickArray>(call);
        if (call.kind == "queue")
            return Made<QueueArray>(call);
        if (call.kind == "depth")
            return Made<DepthArray>(call);
        if (call.kind == "orderdepth")
            return Made<OrderDepthArray>(call);
        return Made<ChartArray>(call);
    }

    template <class Data>
    Data* Made(const StandInHost::SubscriptionCall& call) {
        // A price and its full book are one record; charts differ by period and source.
        std::string data = call.kind == "fullbook" ? "price" : call.kind;
        if (call.kind == "chart")
            data += std::to_string(call.period) + ":" + call.source;
        void*& made = hostObjects[{data, call.instrument}];
        if (!made) {
            auto* data = host.Own<Data>();
            data->instrument = call.instrument;
            made = data;
        }
        return static_cast<Data*>(made);
    }

    // The subscriptions of that kind to the instrument that the host holds open now:
    // one per kind, instrument and source, as the host keeps them.
    std::size_t OpenAtHost(const std::string& kind, const Instrument* instrument) const {
        std::map<std::string, bool> open;
        for (const auto& call : host.subscriptions)
            if (call.kind == kind && call.instrument == instrument)
                open[call.source] = call.subscribe;
        std::size_t count = 0;
        for (const auto& [source, standing] : open)
            count += standing;
        return count;
    }

    // One tick of each of the strategy's timers, as the timers' owner gets it.
    void TimerTicks(Strategy* strategy) {
        const auto* timers = panel->Hub().Timers().TimersOf(strategy);
        if (!timers)
            return;
        std::vector<wxTimer*> ticking;
        for (const auto& timer : *timers)
            ticking.push_back(timer.get());
        for (wxTimer* timer : ticking) {
            wxTimerEvent event(*timer);
            panel->GetEventHandler()->ProcessEvent(event);
        }
        ProcessPendingEvents();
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
    std::map<std::pair<std::string, const Instrument*>, void*> hostObjects;
};
