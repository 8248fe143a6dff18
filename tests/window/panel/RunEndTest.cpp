// A run ends once, and nothing of an ended run reaches the next run or the host: a lost
// trading session met on any route, requests from the finalizers and coroutines of an
// ended run, and host answers that come after the end.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "RunFixture.h"

namespace {

const char* const SESSION_EVENT = "Session disconnected, stop strategy.";

// Buys from the callback named in TRADE; its Destroy writes a line to LOG and buys once
// more, as a script that closes its position would.
const char* const CLOSES_IN_DESTROY = R"(
calls = 0
local function buy(s) s:marketOrder('A1', 'X', '700', 49, 1, '', 48, nil, nil) end
local function called(s, name)
  calls = calls + 1
  if TRADE == name then buy(s) end
end
function Initialize(s)
  s:subscribePrice('X', '700')
  s:subscribeTick('X', '700', '')
  s:subscribeChart('X', '700', 3000, '')
  s:startTimer(1, 60000)
  return true
end
function OnPrice(s) called(s, 'OnPrice') end
function OnTick(s) called(s, 'OnTick') end
function OnChart(s) called(s, 'OnChart') end
function OnTimer(s) called(s, 'OnTimer') end
function Destroy(s)
  local log = assert(io.open(LOG, 'a'))
  log:write('Destroy\n')
  log:close()
  buy(s)
end
)";

// Counts its prices in `prices`.
const char* const COUNTS_PRICES = "prices = 0\n"
                                  "function Initialize(s) return s:subscribePrice('X', '700') end\n"
                                  "function OnPrice(s) prices = prices + 1 end\n";

class RunEndTest : public RunFixture {
protected:
    // A script of CLOSES_IN_DESTROY that trades from `callback` and logs to its own file.
    void Closer(const std::string& name, const std::string& callback) {
        Script(name, "TRADE = '" + callback + "'\nLOG = '" + LogOf(name) + "'\n" +
                         CLOSES_IN_DESTROY);
    }

    std::string LogOf(const std::string& name) const { return userData.path + "/" + name + ".log"; }

    std::string LogText(const std::string& name) const {
        std::ifstream file(LogOf(name));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::size_t SessionEvents(Strategy* strategy) const {
        std::size_t count = 0;
        const auto found = panel->Events().find(strategy);
        if (found != panel->Events().end())
            for (const auto& event : found->second)
                count += event->message == SESSION_EVENT;
        return count;
    }
};

TEST_F(RunEndTest, ALostSessionEndsTheRunOnceWhateverStopsIt) {
    struct Route {
        const char* callback;  // what the script trades from
        std::function<void(Strategy*)> run;
    };
    const std::vector<Route> routes = {
        {"none", [this](Strategy* s) { Command(ID_STOP, s); }},
        {"OnPrice", [this](Strategy*) { PriceAt(10); }},
        {"OnTick", [this](Strategy*) { EveryKindOfData(); }},
        {"OnChart", [this](Strategy*) { PriceAt(10); }},  // the day bar of the price
        {"OnTimer", [this](Strategy* s) { TimerTicks(s); }},
    };
    for (std::size_t i = 0; i < routes.size(); ++i)
        Closer("Closer" + std::to_string(i), routes[i].callback);
    Create();
    for (std::size_t i = 0; i < routes.size(); ++i) {
        SCOPED_TRACE(routes[i].callback);
        const std::string name = "Closer" + std::to_string(i);
        Strategy* strategy = Find(name);
        Start(strategy, MODE_ORDER);
        host.hasSession = false;
        routes[i].run(strategy);
        host.hasSession = true;

        EXPECT_EQ(LogText(name), "Destroy\n");
        EXPECT_EQ(SessionEvents(strategy), 1u);
        EXPECT_EQ(strategy->status, STATUS_ERROR);
        EXPECT_FALSE(strategy->InRun());
        ExpectNothingReaches({strategy});
    }
}

TEST_F(RunEndTest, ALostSessionAtThePanelsCloseEndsTheRunOnce) {
    Closer("Closer", "none");
    Create();
    Start(Find("Closer"), MODE_ORDER);
    host.hasSession = false;
    Close();
    EXPECT_EQ(LogText("Closer"), "Destroy\n");
}

TEST_F(RunEndTest, RequestsOfAnEndedRunLeaveTheNextRunRunning) {
    // A finalizer that asks to end, one that resumes a coroutine that asks to end, and
    // an end asked for in Destroy: none of them is heard before the next start.
    Script("Leftovers", R"(
function Initialize(s)
  keep = setmetatable({}, {__gc = function() s:terminate('a finalizer') end})
  return true
end
function Destroy(s)
  local co = coroutine.create(function() coroutine.yield() s:terminate('a coroutine') end)
  coroutine.resume(co)
  resumer = setmetatable({}, {__gc = function() coroutine.resume(co) end})
  s:terminate('Destroy')
end
)");
    Create();
    Strategy* strategy = Find("Leftovers");
    Start(strategy, MODE_SIGNAL);
    // Stopped and started again before the panel handles its queue: the end request
    // of Destroy is still waiting when the next run begins, and the old state's
    // finalizers run at that start.
    Select({strategy});
    wxCommandEvent stop(wxEVT_MENU, ID_STOP);
    panel->GetEventHandler()->ProcessEvent(stop);
    wxCommandEvent start(wxEVT_MENU, ID_START);
    panel->GetEventHandler()->ProcessEvent(start);
    ProcessPendingEvents();

    EXPECT_EQ(strategy->status, STATUS_RUNNING);
    EXPECT_TRUE(strategy->InRun());
    for (const auto& event : panel->Events().at(strategy))
        EXPECT_EQ(event->message.Find("strategy terminated"), wxNOT_FOUND) << event->message;
}

TEST_F(RunEndTest, AnEndedRunLeavesNothingOpenAtTheHost) {
    Instrument* other = host.AddInstrument("701", "X");
    // Destroy subscribes; a price subscribes what the host answers only after the stop.
    Script("Late", R"(
function Initialize(s) return s:subscribePrice('X', '700') end
function OnPrice(s)
  s:subscribeFullBook('X', '701') s:subscribeDepth('X', '701')
  s:subscribeOrderDepth('X', '701') s:subscribeQueue('X', '701', '')
  s:subscribeChart('X', '701', 3000, '') s:subscribeChart('X', '701', 1005, 'T')
end
function Destroy(s) s:subscribePrice('X', '701') s:subscribeTick('X', '701', '') end
)");
    // Another strategy takes the first instrument's price all along.
    Script("Watcher", COUNTS_PRICES);
    Create();
    Strategy* late = Find("Late");
    Strategy* watcher = Find("Watcher");
    Start(watcher, MODE_SIGNAL);
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        Start(late, MODE_SIGNAL);
        PriceAt(10);
        Command(ID_STOP, late);
        AnswerSubscriptions();  // the host's answers come after the stop

        for (const char* kind : {"price", "fullbook", "depth", "orderdepth", "queue", "tick",
                                 "chart"})
            EXPECT_EQ(OpenAtHost(kind, other), 0u) << kind;
        // What another strategy still takes stays open and keeps coming.
        EXPECT_EQ(OpenAtHost("price", price->instrument), 1u);
        const std::string before = Global(watcher, "prices");
        PriceAt(11);
        EXPECT_EQ(std::stoi(Global(watcher, "prices")), std::stoi(before) + 1);
    }
}

TEST_F(RunEndTest, AnAnswerForAnEndedRunLeavesARequestStillAwaitedOpen) {
    // One run ends with its price subscription unanswered while another strategy's
    // request for the same price is still on its way.
    Script("Ends", "function Initialize(s) return s:subscribePrice('X', '700') end\n");
    Script("Waits", COUNTS_PRICES);
    Create();
    Strategy* ends = Find("Ends");
    Strategy* waits = Find("Waits");
    Command(ID_START, ends);
    Command(ID_START, waits);
    Command(ID_STOP, ends);
    AnswerSubscriptions();  // the ended run's answer first, then the waiting one's

    EXPECT_EQ(OpenAtHost("price", price->instrument), 1u);
    PriceAt(10);
    EXPECT_EQ(Global(waits, "prices"), "1");
}

TEST_F(RunEndTest, CurrencyGoesThroughTheRun) {
    // The first strategy subscribes in its run; a finalizer of its ended run subscribes
    // and cancels at the next start, while another strategy wants the rates.
    Script("Rates", R"(
function Initialize(s)
  s:subscribeCurrency(nil)
  keep = setmetatable({}, {__gc = function()
    s:subscribeCurrency(nil)
    s:unsubscribeCurrency(nil)
  end})
  return true
end
)");
    Script("Other", "function Initialize(s) return s:subscribeCurrency(nil) end\n");
    Create();
    Strategy* rates = Find("Rates");
    Strategy* other = Find("Other");
    const auto currencyCalls = [this] {
        std::string calls;
        for (const auto& call : host.subscriptions)
            if (call.kind == "currency")
                calls += call.subscribe ? "+" : "-";
        return calls;
    };

    Start(rates, MODE_SIGNAL);
    Command(ID_STOP, rates);
    EXPECT_EQ(currencyCalls(), "+-") << "the end of the run releases it";

    Start(other, MODE_SIGNAL);
    Start(rates, MODE_SIGNAL);  // the old state's finalizer runs here
    EXPECT_EQ(currencyCalls(), "+-++") << "nothing from the finalizer";
    Command(ID_STOP, rates);
    EXPECT_EQ(currencyCalls(), "+-++") << "the other strategy still wants it";
    Command(ID_STOP, other);
    EXPECT_EQ(currencyCalls(), "+-++-");
}

}  // namespace
