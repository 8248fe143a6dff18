// The panel as its strategies' services hub, end to end: a script subscribes through its
// Lua methods, the host hands over its data object and queues its events to the panel,
// and the script's callbacks run; orders go through the route into the Signals rows.
#include <gtest/gtest.h>
#include <lua.hpp>
#include <wx/timer.h>

#include "PanelFixture.h"
#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "engine/StrategyServices.h"
#include "engine/records/Instrument.h"
#include "engine/records/Order.h"
#include "engine/records/Price.h"
#include "shell/HostEvents.h"
#include "window/lists/OrderModel.h"
#include "window/lists/StrategyModel.h"

namespace {

class PanelServicesTest : public PanelFixture {
protected:
    // Loads a script into a strategy of the panel and runs its Initialize.
    Strategy* Start(const std::string& name, const std::string& source) {
        TempFolder::Write(UserFolder() + "/" + name + ".lua", source);
        Create();
        for (Strategy* strategy : panel->GetStrategyModel()->rows)
            if (strategy->name == name) {
                EXPECT_TRUE(strategy->Load());
                EXPECT_TRUE(strategy->Initialize());
                strategy->status = STATUS_RUNNING;
                return strategy;
            }
        ADD_FAILURE() << "no strategy " << name;
        return nullptr;
    }

    void Queue(int id, void* data, int n = 0, long x = 0) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetClientData(data);
        event.SetInt(n);
        event.SetExtraLong(x);
        panel->GetEventHandler()->AddPendingEvent(event);
        ProcessPendingEvents();
    }
};

TEST_F(PanelServicesTest, HostPriceEventsReachTheSubscribedScript) {
    Instrument* instrument = host.AddInstrument("700", "HKEX");
    Price* price = host.Own<Price>();
    price->instrument = instrument;
    price->last = 321.5;
    Strategy* strategy = Start("Prices",
        "function Initialize(s) return s:subscribePrice('HKEX', '700') end\n"
        "function OnPrice(s, p, n, flag) seen = string.format('%s %d %s', p.last, n, flag) end");

    const auto calls = host.Subscriptions("price");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]->handler, panel);
    calls[0]->callback(price);  // the host announces its data object

    Queue(ID_HOST_PRICE, price, 4, 0);
    EXPECT_EQ(Global(strategy, "seen"), "321.5 4 true");
}

TEST_F(PanelServicesTest, SignalModeOrdersAreRecordedShownAndFilled) {
    host.AddInstrument("700", "HKEX")->currency = "HKD";
    Strategy* strategy = Start("Orders",
        "function Initialize(s) return true end\n"
        "function OnOrders(s, o) filled = o.exec_qty end\n"
        "function OnPositions(s, p) held = p.buyexec end\n"
        "function OnTimer(s) placed = tostring(s:limitOrder('A1', 'HKEX', '700', 49, 100, 10.5,"
        " '', 48, nil, nil)) end");
    ASSERT_TRUE(panel->Services().StartTimer(strategy, 1, 10000));
    EXPECT_TRUE(strategy->OnTimer(1));
    for (const auto& [owner, events] : panel->Events())
        for (const auto& event : events)
            ADD_FAILURE() << event->message;

    EXPECT_EQ(Global(strategy, "placed"), "true");
    EXPECT_EQ(Global(strategy, "filled"), "100.0");
    EXPECT_EQ(Global(strategy, "held"), "100.0");
    ASSERT_EQ(panel->GetOrderModel()->rows.size(), 1u);
    const Order* order = panel->GetOrderModel()->rows[0];
    EXPECT_EQ(order->currency, "HKD");
    EXPECT_EQ(order->exec_type, '2');
    EXPECT_EQ(strategy->buy_nb, 1);
}

TEST_F(PanelServicesTest, StrategyTimersFireIntoThePanel) {
    Strategy* strategy = Start("Timers",
        "function Initialize(s) return s:startTimer(3, 5) end\n"
        "ticks = 0 function OnTimer(s, id) ticks = ticks + 1 last = id end");
    // However slow the machine, the timer fires at last; the runner's limit ends a hang.
    while (Global(strategy, "ticks") == "0") {
        wxMilliSleep(5);
        ProcessPendingEvents();
    }
    EXPECT_NE(Global(strategy, "ticks"), "0");
    EXPECT_EQ(Global(strategy, "last"), "3");
}

TEST_F(PanelServicesTest, ClosingThePanelCancelsWhatStillStandsAtTheHost) {
    host.AddInstrument("700", "HKEX");
    Start("Leaves", "function Initialize(s) return s:subscribeTick('HKEX', '700', '') end");
    Close();
    std::size_t cancels = 0;
    for (const auto& call : host.subscriptions)
        if (call.kind == "tick" && !call.subscribe)
            ++cancels;
    EXPECT_EQ(cancels, 1u);
}

}  // namespace
