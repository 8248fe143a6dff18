// Many strategies in one panel, most of them written to do harm: errors at every call,
// timers started from Destroy, ever-growing tables, end requests at every price, orders
// no market can take, endless recursion, finalizers that reach the services while the
// panel closes, forged members of the binding, hooks that catch what the guards keep. The well-behaved ones beside them must end with exactly their own results.
#include <gtest/gtest.h>
#include <lua.hpp>
#include <wx/timer.h>

#include <string>
#include <vector>

#include "PanelFixture.h"
#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "engine/records/Instrument.h"
#include "engine/records/Order.h"
#include "engine/records/Position.h"
#include "engine/records/Price.h"
#include "platform/wxDataViewCtrlEx.h"
#include "services/ServicesHub.h"
#include "shell/HostEvents.h"
#include "window/lists/StrategyModel.h"

namespace {

// Counts its prices and ticks and buys one lot at every fifth price. Its timer's interval
// is far longer than any test: only the ticks the test hands over reach it.
const char* const WELL_BEHAVED = R"(
prices, ticks = 0, 0
function Initialize(s)
  s:subscribePrice('X', '700')
  s:startTimer(1, 2000000000)
  return true
end
function OnPrice(s, p)
  prices = prices + 1
  if prices % 5 == 0 then s:limitOrder('A1', 'X', '700', 49, 1, p.last, '', 48, '', '') end
end
function OnTimer(s, id) ticks = ticks + 1 end
function OnOrders(s, o) end
function OnPositions(s, p) end
function Destroy(s) end
)";

// Each hostile script starts as a well-behaved one does, then misbehaves.
const char* const JOIN = R"(
function Initialize(s)
  s:subscribePrice('X', '700')
  s:startTimer(1, 2000000000)
  return true
end
)";

const std::vector<const char*> HOSTILE = {
    // Fails at every price.
    "function OnPrice(s) error('boom') end",
    // No OnTimer, and a Destroy that starts another timer whenever it is stopped.
    "function Destroy(s) s:startTimer(9, 2000000000) end",
    // Grows a table at every price.
    "big = {} for i = 1, 20000 do big[i] = i end\n"
    "function OnPrice(s) for i = 1, 2000 do big[#big + 1] = {i} end end",
    // Asks to be ended at every price and once more from Destroy.
    "function OnPrice(s) s:terminate('enough') end\n"
    "function Destroy(s) s:terminate('again') end",
    // Orders no market can take, and one for an unknown instrument.
    "function OnPrice(s)\n"
    "  s:limitOrder('A1', 'X', '700', 49, 0/0, 10, '', 48, '', '')\n"
    "  s:limitOrder('A1', 'X', '700', 49, -5, 10, '', 48, '', '')\n"
    "  s:limitOrder('A1', 'X', '700', 49, 1, 1/0, '', 48, '', '')\n"
    "  s:limitOrder('A1', 'X', '999', 49, 1, 10, '', 48, '', '')\n"
    "end",
    // Endless recursion.
    "local function deeper(n) return deeper(n + 1) + 1 end\n"
    "function OnPrice(s) deeper(1) end",
    // Subscription churn and stops of timers it never started.
    "function OnPrice(s)\n"
    "  for i = 1, 50 do s:unsubscribePrice('X', '700') s:subscribePrice('X', '700') end\n"
    "  s:stopTimer(1) s:stopTimer(9)\n"
    "end",
    // Finalizers that place orders, start timers and subscribe while the state closes.
    "kept = {}\n"
    "function OnPrice(s)\n"
    "  for i = 1, 10 do\n"
    "    local reaching = {__gc = function()\n"
    "      s:limitOrder('A1', 'X', '700', 49, 1, 10, '', 48, '', '')\n"
    "      s:startTimer(i, 2000000000) s:subscribeTick('X', '700', '') end}\n"
    "    kept[#kept + 1] = setmetatable({}, reaching)\n"
    "    setmetatable({}, reaching)\n"
    "  end\n"
    "  collectgarbage()\n"
    "end",
    // Errors with values that are not texts, in every callback.
    "function OnPrice(s) error({}) end\n"
    "function OnTimer(s) error(nil) end\n"
    "function Destroy(s) error(true) end",
    // Plants, among the class table's raw fields, a pointer into a C closure whose
    // upvalues it chose, and reads it as a member of its strategy.
    "function OnPrice(s)\n"
    "  local planted = debug.upvalueid(io.lines('/dev/null', 0x50525031, 0x4141414141), 4)\n"
    "  for k, v in next, Strategy do if type(v) == 'table' then rawset(v, 'planted', planted) end end\n"
    "  return s.planted\n"
    "end",
    // Catches what runs during a guarded call with a hook, and hands it a binary chunk.
    "function OnPrice(s)\n"
    "  local caught = {}\n"
    "  debug.sethook(function() local i = debug.getinfo(2, 'f') caught[#caught + 1] = i and i.func end, 'c')\n"
    "  load('return 1')\n"
    "  debug.sethook()\n"
    "  for _, f in ipairs(caught) do f(string.dump(function() end)) end\n"
    "end",
    // Replaces the standard libraries it shares with nobody.
    "string, table, math = nil, nil, nil\n"
    "setmetatable(_G, {__index = function(t, k) error('no ' .. tostring(k)) end})\n"
    "function OnPrice(s) return undefined_name end",
};

class HostileScriptsTest : public PanelFixture {
protected:
    static constexpr int WELL_BEHAVED_COUNT = 50;
    static constexpr int PRICES = 10;
    static constexpr int TICKS = 3;

    // Hands each of the strategy's timers that are still filed one tick, as the event
    // loop would, without waiting for any clock.
    void TickTimers(Strategy* strategy) {
        StrategyTimers& timers = panel->Hub().Timers();
        for (std::size_t index = 0;; ++index) {
            const StrategyTimers::TimerList* list = timers.TimersOf(strategy);
            if (!list || index >= list->size())
                return;
            wxTimerEvent tick(*(*list)[index]);
            panel->GetEventHandler()->ProcessEvent(tick);
        }
    }

    std::vector<std::string> Notes(Strategy* strategy) const {
        std::vector<std::string> notes;
        const auto found = panel->Events().find(strategy);
        if (found != panel->Events().end())
            for (const auto& event : found->second)
                notes.push_back(std::to_string(event->level) + " " +
                                event->message.ToStdString());
        return notes;
    }
};

TEST_F(HostileScriptsTest, WellBehavedStrategiesKeepExactlyTheirOwnResults) {
    host.AddInstrument("700", "X")->currency = "HKD";
    std::vector<std::string> good, hostile;
    for (int i = 0; i < WELL_BEHAVED_COUNT; ++i) {
        good.push_back("Good" + std::to_string(i));
        TempFolder::Write(UserFolder() + "/" + good.back() + ".lua", WELL_BEHAVED);
    }
    for (std::size_t i = 0; hostile.size() < 100 - good.size(); ++i) {
        hostile.push_back("Hostile" + std::to_string(i));
        TempFolder::Write(UserFolder() + "/" + hostile.back() + ".lua",
                          std::string(JOIN) + HOSTILE[i % HOSTILE.size()]);
    }
    Create();
    // Started in turns, so that the hostile ones are started among the good ones.
    for (std::size_t i = 0; i < good.size() || i < hostile.size(); ++i) {
        if (i < good.size())
            Command(ID_START, Find(good[i]));
        if (i < hostile.size())
            Command(ID_START, Find(hostile[i]));
    }

    Price* price = host.Own<Price>();
    price->instrument = host.FindInstrument("700", "X");
    // The host announces its data object to every subscription made so far.
    for (const auto* subscription : host.Subscriptions("price"))
        subscription->callback(price);
    for (int n = 1; n <= PRICES; ++n) {
        price->last = 100 + n;
        wxCommandEvent event(wxEVT_MENU, ID_HOST_PRICE);
        event.SetClientData(price);
        panel->GetEventHandler()->AddPendingEvent(event);
        ProcessPendingEvents();
        if (n <= TICKS)
            for (Strategy* strategy : panel->GetStrategyModel()->rows)
                TickTimers(strategy);
    }

    for (const std::string& name : good) {
        SCOPED_TRACE(name);
        Strategy* strategy = Find(name);
        EXPECT_EQ(strategy->status, STATUS_RUNNING);
        EXPECT_EQ(Global(strategy, "prices"), std::to_string(PRICES));
        EXPECT_EQ(Global(strategy, "ticks"), std::to_string(TICKS));
        EXPECT_EQ(strategy->buy_nb, PRICES / 5);
        const Position* held = panel->Hub().Route().FindPosition(strategy, "A1", "X", "700");
        ASSERT_NE(held, nullptr);
        EXPECT_DOUBLE_EQ(held->buyexec, PRICES / 5);
        // Bought at 105 and 110.
        EXPECT_DOUBLE_EQ(held->buyexecpx, 107.5);
        EXPECT_EQ(Notes(strategy), std::vector<std::string>{"0 strategy started successfully"});
    }

    Command(ID_STOP_ALL);
    // A stopped script may still have started timers from callbacks it keeps getting:
    // each of them ends at its next tick without calling the script.
    for (Strategy* strategy : panel->GetStrategyModel()->rows)
        TickTimers(strategy);
    for (Strategy* strategy : panel->GetStrategyModel()->rows)
        EXPECT_EQ(panel->Hub().Timers().TimersOf(strategy), nullptr) << strategy->name;
    for (const std::string& name : good) {
        EXPECT_EQ(Find(name)->status, STATUS_STOPPED) << name;
        EXPECT_EQ(Global(Find(name), "ticks"), std::to_string(TICKS)) << name;
    }
    Close();
}

}  // namespace
