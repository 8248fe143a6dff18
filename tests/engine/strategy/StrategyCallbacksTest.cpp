// The call protocol of the script callbacks, with real scripts and real records.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <functional>
#include <string>
#include <vector>

#include "LogJournal.h"
#include "TempFolder.h"
#include "TestOwner.h"
#include "engine/Strategy.h"
#include "engine/arrays/ChartArray.h"
#include "engine/arrays/DepthArray.h"
#include "engine/arrays/OrderDepthArray.h"
#include "engine/arrays/QueueArray.h"
#include "engine/arrays/TickArray.h"
#include "engine/records/Account.h"
#include "engine/records/Market.h"
#include "engine/records/Order.h"
#include "engine/records/Position.h"
#include "engine/records/Price.h"

namespace {

// Fixture that gives each test its own folder, journal, owner and strategy, plus one of each
// record that callbacks are handed.
class StrategyCallbacksTest : public ::testing::Test {
public:
    // The owner writes its log into the journal's line vector. Tests compare that vector with
    // "level|text" strings.
    StrategyCallbacksTest() : strategy(&owner) { owner.journal = &journal.lines; }

    // Loads a fresh script, then clears the journal and the events so each check sees only what
    // the call under test produced. A failed load ends only this helper; the message is the
    // owner's last event.
    void Load(const std::string& source) {
        strategy.scriptPath = folder.Write("Script.lua", source);
        ASSERT_TRUE(strategy.Load()) << (owner.events.empty() ? "" : owner.events.back()->message);
        journal.lines.clear();
        owner.events.clear();
    }

    std::string Global(const char* name) {
        lua_getglobal(strategy.luaState, name);
        std::string value = lua_isstring(strategy.luaState, -1) ? lua_tostring(strategy.luaState, -1)
                                                                : "<none>";
        lua_pop(strategy.luaState, 1);
        return value;
    }

    TempFolder folder;
    LogJournal journal;
    TestOwner owner;
    // The owner is declared before the strategy, so it already exists when the constructor hands
    // its address to the strategy.
    Strategy strategy;

    Price price;
    DepthArray depth;
    OrderDepthArray orderDepth;
    // The tick, queue and chart arrays are shared pointers because those callbacks take them that
    // way. The strategy's index maps are keyed by the raw pointer.
    std::shared_ptr<TickArray> ticks = std::make_shared<TickArray>();
    std::shared_ptr<QueueArray> queue = std::make_shared<QueueArray>();
    std::shared_ptr<ChartArray> chart = std::make_shared<ChartArray>();
    Order order;
    Position position;
    Account account;
    Market market;
};

// Every data callback with the arguments it passes, as the script sees them.
struct Callback {
    const char* name;
    // Comma-joined Lua types from describe(): "userdata" for the strategy and for the record,
    // digits for integers, and true or false for booleans.
    const char* expectedArguments;  // what the script's describe() makes of them
    std::function<bool(StrategyCallbacksTest&)> call;
};

// describe() renders each argument by its Lua type so the order and kinds are checked.
const char* const DESCRIBE = R"(
function describe(...)
  local parts = {}
  for i = 1, select('#', ...) do
    local v = select(i, ...)
    local t = math.type(v) or type(v)
    if t == 'integer' then t = tostring(v) elseif t == 'boolean' then t = tostring(v) end
    parts[#parts + 1] = t
  end
  seen = table.concat(parts, ',')
end
)";

class DataCallbacks : public StrategyCallbacksTest {
protected:
    // Each lambda passes distinct numbers so that the order of the arguments shows in the text.
    // For example, OnDepth(…, 1, -2, 5, false) must read "userdata,userdata,1,-2,5,false".
    std::vector<Callback> Callbacks() {
        return {
            {"OnPrice", "userdata,userdata,3,true", [](auto& t) { return t.strategy.OnPrice(&t.price, 3, true); }},
            {"OnFullBook", "userdata,userdata,4", [](auto& t) { return t.strategy.OnFullBook(&t.price, 4); }},
            {"OnDepth", "userdata,userdata,1,-2,5,false", [](auto& t) { return t.strategy.OnDepth(&t.depth, 1, -2, 5, false); }},
            {"OnOrderDepth", "userdata,userdata,1,-128,6,true", [](auto& t) { return t.strategy.OnOrderDepth(&t.orderDepth, 1, -128, 6, true); }},
            {"OnTick", "userdata,userdata,7,true", [](auto& t) { return t.strategy.OnTick(t.ticks, 7, true); }},
            {"OnQueue", "userdata,userdata,8,false", [](auto& t) { return t.strategy.OnQueue(t.queue, 8, false); }},
            {"OnChart", "userdata,userdata,9,true", [](auto& t) { return t.strategy.OnChart(t.chart, 9, true); }},
            {"OnOrders", "userdata,userdata,true", [](auto& t) { return t.strategy.OnOrders(&t.order, true); }},
            {"OnPositions", "userdata,userdata,false", [](auto& t) { return t.strategy.OnPositions(&t.position, false); }},
            {"OnAccounts", "userdata,userdata,true", [](auto& t) { return t.strategy.OnAccounts(&t.account, true); }},
            {"OnTradingSessionStatus", "userdata,userdata,false", [](auto& t) { return t.strategy.OnTradingSessionStatus(&t.market, false); }},
            {"OnTimer", "userdata,11", [](auto& t) { return t.strategy.OnTimer(11); }},
        };
    }

    // For each callback, loads DESCRIBE plus the given body and checks the callback's result. It
    // also checks that the Lua stack top is unchanged, whether the call succeeds or fails, and
    // then runs the per-name check.
    void TestAll(const std::function<std::string(const std::string& name)>& body,
                 bool expected, const std::function<void(const std::string& name)>& check) {
        for (const Callback& callback : Callbacks()) {
            Load(std::string(DESCRIBE) + body(callback.name));
            const int top = lua_gettop(strategy.luaState);
            EXPECT_EQ(callback.call(*this), expected) << callback.name;
            EXPECT_EQ(lua_gettop(strategy.luaState), top) << callback.name;
            check(callback.name);
        }
    }
};

// Values returned by the script do not change the result, and a successful call writes no event
// and no journal line.
TEST_F(DataCallbacks, NormalCallPassesItsArgumentsInOrderAndReturnsTrue) {
    for (const Callback& callback : Callbacks()) {
        Load(std::string(DESCRIBE) + "function " + callback.name +
             "(...) describe(...) return 'ignored', 1 end");
        EXPECT_TRUE(callback.call(*this)) << callback.name;
        EXPECT_EQ(Global("seen"), callback.expectedArguments) << callback.name;
        EXPECT_TRUE(owner.events.empty()) << callback.name;
        EXPECT_TRUE(journal.lines.empty()) << callback.name;
    }
}

// A global that is not a function counts as missing. The journal gets one debug line and then one
// event line, and the callback returns false.
TEST_F(DataCallbacks, MissingFunctionIsDebugLineEventAndFalse) {
    TestAll([](const std::string& name) { return name + " = {}  -- a table is not a function"; },
            false, [&](const std::string& name) {
                EXPECT_EQ(journal.lines,
                          (std::vector<std::string>{
                              "debug|[Strategy] lua function [" + name + "] not exist",
                              "event|-1 function [" + name + "] does not exist"}));
            });
}

// error(…, 0) adds no position, so the event text is exactly the callback's name, a colon and the
// message.
TEST_F(DataCallbacks, LuaErrorIsCriticalLineAndEventWithTheMessage) {
    TestAll([](const std::string& name) { return "function " + name + "() error('bad ' .. '" + name + "', 0) end"; },
            false, [&](const std::string& name) {
                EXPECT_EQ(journal.lines,
                          (std::vector<std::string>{
                              "critical|[Strategy] failed to call lua function [" + name +
                                  "] lua runtime error",
                              "event|-1 " + name + ":bad " + name}));
            });
}

// Error values that are not text, such as a table, nil or true, leave only "OnTimer:" as the event
// message.
TEST_F(DataCallbacks, ErrorValuesWithoutTextGiveAnEmptyMessage) {
    for (const char* raise : {"error({})", "error(nil)", "error(true)"}) {
        Load(std::string("function OnTimer() ") + raise + " end");
        EXPECT_FALSE(strategy.OnTimer(1));
        ASSERT_EQ(owner.events.size(), 1u) << raise;
        EXPECT_EQ(owner.events[0]->message, "OnTimer:") << raise;
    }
}

// Reading index 5 of an empty DoubleArray throws a C++ std::logic_error. It must surface as a
// failed callback whose event names the exception type.
TEST_F(DataCallbacks, ExceptionOfABoundCallFailsTheCallback) {
    Load("function OnPrice(s, p) local a = DoubleArray() a:get(5) end");
    EXPECT_FALSE(strategy.OnPrice(&price, 0, false));
    ASSERT_EQ(owner.events.size(), 1u);
    EXPECT_EQ(owner.events[0]->message.rfind("OnPrice:std::logic_error: '", 0), 0u)
        << owner.events[0]->message;
}

// The script reads the record's fields with their Lua types, so deals is an integer. It also
// writes back into the C++ record and into the strategy itself.
TEST_F(DataCallbacks, ScriptsReadTheRecordsTheyAreHanded) {
    price.last = 101.25;
    price.deals = 7;
    Load("function OnPrice(s, p, i, f) seen = string.format('%s %d %s', p.last, p.deals, "
         "math.type(p.deals)) p.bid = 99.5 s.buy_nb = 3 end");
    EXPECT_TRUE(strategy.OnPrice(&price, 0, false));
    EXPECT_EQ(Global("seen"), "101.25 7 integer");
    EXPECT_EQ(price.bid, 99.5);
    EXPECT_EQ(strategy.buy_nb, 3);
}

// Indexes are stored before the missing function is noticed. A second call for the same array
// replaces 4 with 6, and Destroy empties all three maps.
TEST_F(DataCallbacks, IndexesAreStoredEvenWithoutAFunction) {
    Load("");
    EXPECT_FALSE(strategy.OnTick(ticks, 4, false));
    EXPECT_FALSE(strategy.OnTick(ticks, 6, false));
    EXPECT_FALSE(strategy.OnQueue(queue, 2, false));
    EXPECT_FALSE(strategy.OnChart(chart, 9, false));
    EXPECT_EQ(strategy.tickIndexes, (std::map<TickArray*, int>{{ticks.get(), 6}}));
    EXPECT_EQ(strategy.queueIndexes, (std::map<QueueArray*, int>{{queue.get(), 2}}));
    EXPECT_EQ(strategy.chartIndexes, (std::map<ChartArray*, int>{{chart.get(), 9}}));

    strategy.Destroy();
    EXPECT_TRUE(strategy.tickIndexes.empty());
    EXPECT_TRUE(strategy.queueIndexes.empty());
    EXPECT_TRUE(strategy.chartIndexes.empty());
}

// The test requires an error raised by a __gc finalizer during the call to fail that call with an
// event, without breaking the state.
TEST_F(DataCallbacks, RaisingFinalizerIsReportedNotFatal) {
    Load("function OnTimer() setmetatable({}, {__gc = function() error('in gc', 0) end}) end");
    EXPECT_FALSE(strategy.OnTimer(1));
    ASSERT_EQ(owner.events.size(), 1u);
    EXPECT_EQ(owner.events[0]->message.rfind("OnTimer:", 0), 0u);
    EXPECT_NE(owner.events[0]->message.Find("in gc"), wxNOT_FOUND);

    // The state stays usable.
    Load("function OnTimer(s, id) seen = id end");
    EXPECT_TRUE(strategy.OnTimer(5));
    EXPECT_EQ(Global("seen"), "5");
}

// With an empty script, each OnTimer call records exactly one missing-function event. Their times
// must never go backwards and each is 24 characters long.
TEST_F(DataCallbacks, EventsAreRecordedInOrderWithNonDecreasingTimes) {
    Load("");
    for (int i = 0; i < 20; ++i)
        strategy.OnTimer(i);
    ASSERT_EQ(owner.events.size(), 20u);
    for (std::size_t i = 1; i < owner.events.size(); ++i)
        EXPECT_LE(owner.events[i - 1]->time, owner.events[i]->time);
    EXPECT_EQ(owner.events[0]->time.size(), 24u);
}

// Without a loaded state, calls fail quietly: nothing is recorded, and an index set before Destroy
// does not survive it.
TEST_F(StrategyCallbacksTest, NoStateMeansNoCall) {
    EXPECT_EQ(strategy.luaState, nullptr);
    EXPECT_FALSE(strategy.OnPrice(&price, 0, false));
    EXPECT_FALSE(strategy.Initialize());
    strategy.SetTickIndex(ticks.get(), 1);
    strategy.Destroy();
    EXPECT_TRUE(strategy.tickIndexes.empty());
    EXPECT_TRUE(owner.events.empty());
    EXPECT_TRUE(journal.lines.empty());
}

// Initialize must return a boolean. lastError is preset to "earlier" so the test can see which
// cases leave it alone; unlike the data callbacks, no case writes an event.
TEST_F(StrategyCallbacksTest, InitializeResults) {
    const struct {
        const char* script;
        bool result;
        const char* lastError;  // null: left as it was
        const char* logLine;    // null: none
    } cases[] = {
        {"function Initialize(s) return true end", true, nullptr, nullptr},
        {"function Initialize(s) return false end", false, nullptr, nullptr},
        {"function Initialize(s) end", false, "Function[Initialize] did not return a boolean", nullptr},
        {"function Initialize(s) return 1 end", false, "Function[Initialize] did not return a boolean", nullptr},
        {"Initialize = 5", false, "Function[Initialize] does not exist",
         "debug|[Strategy] lua function [Initialize] not exist"},
        {"function Initialize(s) error('no start', 0) end", false, "no start",
         "critical|[Strategy] failed to call lua function [Initialize] no start"},
    };
    for (const auto& c : cases) {
        Load(c.script);
        strategy.lastError = "earlier";
        const int top = lua_gettop(strategy.luaState);
        EXPECT_EQ(strategy.Initialize(), c.result) << c.script;
        // Whatever the outcome, Initialize leaves nothing on the Lua stack.
        EXPECT_EQ(lua_gettop(strategy.luaState), top) << c.script;
        EXPECT_EQ(strategy.lastError, c.lastError ? c.lastError : "earlier") << c.script;
        EXPECT_EQ(journal.lines, c.logLine ? std::vector<std::string>{c.logLine}
                                           : std::vector<std::string>{}) << c.script;
        EXPECT_TRUE(owner.events.empty()) << c.script;
    }
}

// Destroy always clears the chart index and keeps the Lua state open. A missing Destroy function
// or an error in it sets lastError and writes one journal line.
TEST_F(StrategyCallbacksTest, DestroyResults) {
    const struct {
        const char* script;
        const char* lastError;
        const char* logLine;
    } cases[] = {
        {"function Destroy(s) stopped = true end", "earlier", nullptr},
        {"", "Function[Destroy] does not exist", "debug|[Strategy] lua function [Destroy] not exist"},
        {"function Destroy(s) error('cannot stop', 0) end", "cannot stop",
         "critical|[Strategy] failed to call lua function [Destroy] cannot stop"},
    };
    for (const auto& c : cases) {
        Load(c.script);
        strategy.lastError = "earlier";
        strategy.SetChartIndex(chart.get(), 3);
        strategy.Destroy();
        EXPECT_EQ(strategy.lastError, c.lastError) << c.script;
        EXPECT_EQ(journal.lines, c.logLine ? std::vector<std::string>{c.logLine}
                                           : std::vector<std::string>{}) << c.script;
        EXPECT_TRUE(strategy.chartIndexes.empty()) << c.script;
        EXPECT_NE(strategy.luaState, nullptr) << "Destroy leaves the state open";
    }
}

TEST_F(DataCallbacks, AfterDestroyNothingIsCalledRecordedOrSent) {
    for (const Callback& callback : Callbacks()) {
        Load(std::string(DESCRIBE) + "destroyed = 0\n"
             "function Destroy(s) destroyed = destroyed + 1\n"
             "  placed = tostring(s:marketOrder('A1', 'X', '700', 49, 1, '', 48, nil, nil)) end\n"
             "function " + callback.name + "(...) describe(...) end");
        // Destroy runs the script's Destroy first, so the order it places still reaches the owner
        // before the run is released.
        strategy.Destroy();
        // Destroy's own order went out; then the run ended and its filings were released.
        EXPECT_EQ(Global("placed"), "true") << callback.name;
        EXPECT_EQ(owner.calls, (std::vector<std::string>{"SubmitOrder()", "ReleaseRun()"}))
            << callback.name;
        owner.calls.clear();

        // After Destroy, every callback returns true without entering the script, so seen stays
        // unset and nothing is recorded.
        EXPECT_TRUE(callback.call(*this)) << callback.name;
        EXPECT_EQ(Global("seen"), "<none>") << callback.name;
        EXPECT_TRUE(owner.events.empty()) << callback.name;
        EXPECT_TRUE(strategy.chartIndexes.empty() && strategy.tickIndexes.empty() &&
                    strategy.queueIndexes.empty()) << callback.name;
        // A second Destroy does not run the script's Destroy again, so the counter stays at 1.
        strategy.Destroy();
        EXPECT_EQ(Global("destroyed"), "1") << callback.name;
    }
    // What the script might still ask of its strategy goes nowhere.
    EXPECT_FALSE(strategy.marketOrder("A1", "X", "700", '1', 1, "", '0', nullptr, nullptr));
    EXPECT_FALSE(strategy.limitOrder("A1", "X", "700", '1', 1, 10, "", '0', nullptr, nullptr));
    strategy.startTimer(1, 1000);
    strategy.stopTimer(1);
    // Subscriptions through the strategy's services are refused once the run is over.
    EXPECT_FALSE(strategy.Services().SubscribePrice(&strategy, "X", "700"));
    EXPECT_TRUE(owner.calls.empty());
    // Each pass loads a new run whose Destroy submits one order, so there is one submission per
    // callback: 12.
    EXPECT_EQ(owner.submitted.size(), Callbacks().size());
}

}  // namespace
