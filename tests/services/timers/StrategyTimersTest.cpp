// Strategy timers: real wxTimers owned by the panel's event handler, fired by a real
// event loop, calling real scripts.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/evtloop.h>
#include <wx/timer.h>

#include "FakePanel.h"
#include "ScriptedStrategy.h"
#include "services/ServicesHub.h"
#include "services/timers/StrategyTimers.h"

namespace {

// Notes every tick in the global "ticks" as "<id>;".
const char* const TICKING_SCRIPT = R"(
ticks = ''
function OnTimer(s, id) ticks = ticks .. id .. ';' end
)";

// Runs the GUI event loop for a while, so that running timers fire.
void RunEventLoop(int milliseconds) {
    // This waits a fixed time instead of for a condition, for tests that must show that nothing
    // fires. A one-shot timer ends the nested loop after the given milliseconds.
    wxEventLoop loop;
    wxTimer stop;
    stop.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    stop.StartOnce(milliseconds);
    loop.Run();
}

// Runs the event loop until the condition holds, however slow the machine; a timer that
// never fires is left to the test runner's time limit.
void RunEventLoopUntil(const std::function<bool()>& done) {
    // The condition is checked only on the poll timer's ticks, about every 5 ms. So a condition
    // that becomes true between polls is seen on the next poll.
    wxEventLoop loop;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (done())
            loop.Exit();
    });
    poll.Start(5);
    loop.Run();
}

// The ids in a "ticks" text, without repetition, in first-seen order.
std::vector<std::string> DistinctTicks(const std::string& ticks) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    // Text after the last ';' is dropped. For example, "5;5;7;" gives {"5", "7"}, and "" gives an
    // empty list.
    for (std::size_t end; (end = ticks.find(';', start)) != std::string::npos; start = end + 1) {
        const std::string id = ticks.substr(start, end - start);
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    return ids;
}

// Each timer event sent to the panel is counted first and then passed to timers only while timers
// still exists. Because of this order, a test can reset timers and still tell whether any event
// arrived at all.
class StrategyTimersTest : public ::testing::Test {
protected:
    StrategyTimersTest() : strategies(panel), timers(std::make_unique<StrategyTimers>(panel)) {
        panel.onTimer = [this](wxTimerEvent& event) {
            ++timerEvents;
            if (timers)
                timers->OnTimerEvent(event);
        };
    }

    Strategy* Ticking(const std::string& name = "Ticker") {
        return strategies.Make(name, TICKING_SCRIPT);
    }

    // Intervals are listed in the list's order. A strategy for which TimersOf gives null yields an
    // empty vector.
    std::vector<int> Intervals(Strategy* strategy) {
        std::vector<int> intervals;
        if (const auto* list = timers->TimersOf(strategy))
            for (const auto& timer : *list)
                intervals.push_back(timer->GetInterval());
        return intervals;
    }

    static std::string Ticks(Strategy* strategy) {
        return ScriptedStrategies::Global(strategy, "ticks");
    }

    FakePanel panel;
    ScriptedStrategies strategies;
    std::unique_ptr<StrategyTimers> timers;
    int timerEvents = 0;
};

// A started timer belongs to the panel's event handler and carries the given id as its timer id.
// It has the strategy as client data and repeats at the given interval.
TEST_F(StrategyTimersTest, StartMakesARepeatingTimerOwnedByThePanel) {
    Strategy* strategy = Ticking();
    EXPECT_TRUE(timers->StartTimer(strategy, 5, 1000));
    ASSERT_NE(timers->TimersOf(strategy), nullptr);
    ASSERT_EQ(timers->TimersOf(strategy)->size(), 1u);
    const wxTimer& timer = *timers->TimersOf(strategy)->front();
    EXPECT_EQ(timer.GetOwner(), panel.EventHandler());
    EXPECT_EQ(timer.GetId(), 5);
    EXPECT_EQ(timer.GetClientData(), strategy);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_FALSE(timer.IsOneShot());
    EXPECT_EQ(timer.GetInterval(), 1000);
}

// Ids 1, 2 and 1 are started with intervals 100, 200 and 300. Stopping 1 removes the 100 ms timer
// only, leaving {200, 300}. Once the last timer goes, TimersOf gives null, and further stops
// change nothing.
TEST_F(StrategyTimersTest, StopRemovesOnlyTheFirstTimerWithThatId) {
    Strategy* strategy = Ticking();
    timers->StartTimer(strategy, 1, 100);
    timers->StartTimer(strategy, 2, 200);
    timers->StartTimer(strategy, 1, 300);
    timers->StopTimer(strategy, 1);
    EXPECT_EQ(Intervals(strategy), (std::vector<int>{200, 300}));
    timers->StopTimer(strategy, 9);  // no such id
    EXPECT_EQ(Intervals(strategy), (std::vector<int>{200, 300}));
    timers->StopTimer(strategy, 1);
    timers->StopTimer(strategy, 2);
    EXPECT_EQ(timers->TimersOf(strategy), nullptr);
    timers->StopTimer(strategy, 2);  // no list at all
    EXPECT_EQ(timers->TimersOf(strategy), nullptr);
}

// Two starts of id 5 make two timers. One stop removes one of them, and the other still fires with
// id 5.
TEST_F(StrategyTimersTest, ASecondStartOfAnIdOutlivesOneStop) {
    Strategy* strategy = Ticking();
    timers->StartTimer(strategy, 5, 20);
    timers->StartTimer(strategy, 5, 20);
    timers->StopTimer(strategy, 5);
    ASSERT_EQ(timers->TimersOf(strategy)->size(), 1u);
    RunEventLoopUntil([&] { return !Ticks(strategy).empty(); });
    EXPECT_EQ(DistinctTicks(Ticks(strategy)), std::vector<std::string>{"5"});
}

// Alpha's only timer is stopped before the loop runs, so its script sees nothing. Both of Beta's
// ids reach Beta's script. Ticks refresh the list and log no events, because OnTimer exists.
TEST_F(StrategyTimersTest, EachStrategysTimersReachOnlyItsOwnScript) {
    Strategy* alpha = Ticking("Alpha");
    Strategy* beta = Ticking("Beta");
    timers->StartTimer(alpha, 1, 20);
    timers->StartTimer(beta, 1, 20);
    timers->StartTimer(beta, 2, 20);
    timers->StopTimer(alpha, 1);
    RunEventLoopUntil([&] { return DistinctTicks(Ticks(beta)).size() == 2; });
    EXPECT_EQ(Ticks(alpha), "");
    EXPECT_EQ(DistinctTicks(Ticks(beta)), (std::vector<std::string>{"1", "2"}));
    EXPECT_GT(panel.listRefreshes, 0);
    EXPECT_TRUE(panel.events.empty());
}

// The panel's own timers, reached by the scripts' startTimer, fired one tick at a time
// as the event loop would hand them over, without waiting for any clock.
class PanelTimersTest : public StrategyTimersTest {
protected:
    // hub is the panel's own services, whose timers are separate from the fixture's timers member.
    PanelTimersTest() : hub(static_cast<ServicesHub&>(panel.Services())) {}

    // Hands the strategy's first timer one tick, at most `rounds` times, while it has
    // any timer; gives the ticks handed over.
    int Tick(Strategy* strategy, int rounds) {
        int ticks = 0;
        for (; ticks < rounds; ++ticks) {
            // The list is fetched again on every round, because a tick can remove the whole list.
            const StrategyTimers::TimerList* list = hub.Timers().TimersOf(strategy);
            if (!list)
                break;
            // The event is built from the first timer and handed over directly, so no clock is
            // involved.
            wxTimerEvent tick(*list->front());
            hub.Timers().OnTimerEvent(tick);
        }
        return ticks;
    }

    ServicesHub& hub;
};

// Timers 4 and 5 both go at the first tick. Tick therefore hands over 1 and then finds no list,
// and the script's OnTimer is never run.
TEST_F(PanelTimersTest, AStoppedStrategysTimersStopAtTheirNextTickWithoutCallingIt) {
    for (int status : {STATUS_STOPPED, STATUS_ERROR}) {
        Strategy* strategy = Ticking();
        strategy->status = status;
        hub.StartTimer(strategy, 4, 1000);
        hub.StartTimer(strategy, 5, 1000);
        EXPECT_EQ(Tick(strategy, 10), 1) << status;
        EXPECT_EQ(hub.Timers().TimersOf(strategy), nullptr) << status;
        EXPECT_EQ(Ticks(strategy), "") << status;
    }
}

// The stop caused by the failed tick logs two events, sets STATUS_ERROR and calls Destroy once.
// Even so, the list ends up null, including the timer 9 that Destroy started.
TEST_F(PanelTimersTest, AFailedTickStopsEveryTimerAlsoThoseItsDestroyStarts) {
    // No OnTimer: every tick fails; the stop that follows calls Destroy, which starts a
    // further timer.
    Strategy* strategy = strategies.Make(
        "Silent", "destroyed = 0\n"
                  "function Destroy(s) destroyed = destroyed + 1 s:startTimer(9, 1000) end");
    hub.StartTimer(strategy, 3, 1000);
    Tick(strategy, 50);
    EXPECT_EQ(hub.Timers().TimersOf(strategy), nullptr);
    EXPECT_EQ(panel.EventTexts(), (std::vector<std::string>{
                                      "-1 function [OnTimer] does not exist",
                                      "-1 strategy stopped with error"}));
    EXPECT_EQ(strategy->status, STATUS_ERROR);
    EXPECT_EQ(ScriptedStrategies::Global(strategy, "destroyed"), "1");
    EXPECT_EQ(panel.listRefreshes, 1);
    EXPECT_FALSE(panel.toolsDirty);
}

// A strategy that was never loaded gets no script call, no event and no change of status, yet the
// list is still refreshed once.
TEST_F(StrategyTimersTest, AStrategyWithoutALuaStateIsNotCalled) {
    Strategy unloaded(&panel);
    unloaded.status = STATUS_RUNNING;
    timers->OnTimer(&unloaded, 1);
    EXPECT_TRUE(panel.events.empty());
    EXPECT_EQ(unloaded.status, STATUS_RUNNING);
    EXPECT_EQ(panel.listRefreshes, 1);
}

// A script that stops its own timer from inside OnTimer.
int StopFromScript(lua_State* L) {
    // Upvalue 1 is the StrategyTimers and upvalue 2 is the strategy, as pushed when the closure is
    // made. Argument 1 is the id.
    auto* timers = static_cast<StrategyTimers*>(lua_touserdata(L, lua_upvalueindex(1)));
    auto* strategy = static_cast<Strategy*>(lua_touserdata(L, lua_upvalueindex(2)));
    timers->StopTimer(strategy, static_cast<int>(lua_tointeger(L, 1)));
    return 0;
}

TEST_F(StrategyTimersTest, ATimerStoppedByItsOwnTickFiresNoMore) {
    // The recording OnTimer is kept in a local and called first, so the tick is noted before the
    // timer stops itself.
    Strategy* strategy = strategies.Make("Once", std::string(TICKING_SCRIPT) + R"(
local note = OnTimer
function OnTimer(s, id) note(s, id) stop(id) end
)");
    lua_pushlightuserdata(strategy->luaState, timers.get());
    lua_pushlightuserdata(strategy->luaState, strategy);
    lua_pushcclosure(strategy->luaState, StopFromScript, 2);
    lua_setglobal(strategy->luaState, "stop");
    timers->StartTimer(strategy, 7, 20);
    // Exactly one "7;" shows that stopping a timer inside its own tick keeps it from firing again.
    // The null list shows the timer was removed.
    RunEventLoopUntil([&] { return !Ticks(strategy).empty(); });
    EXPECT_EQ(Ticks(strategy), "7;");
    EXPECT_EQ(timers->TimersOf(strategy), nullptr);
}

// Intervals 0 and -5 are still accepted and filed, but the first timer is not running. Nothing
// ticks in 100 ms, and stopping by id still removes it.
TEST_F(StrategyTimersTest, ATooShortIntervalFilesATimerThatNeverFires) {
    Strategy* strategy = Ticking();
    EXPECT_TRUE(timers->StartTimer(strategy, 1, 0));
    EXPECT_TRUE(timers->StartTimer(strategy, 2, -5));
    ASSERT_EQ(timers->TimersOf(strategy)->size(), 2u);
    EXPECT_FALSE(timers->TimersOf(strategy)->front()->IsRunning());
    RunEventLoop(100);
    EXPECT_EQ(Ticks(strategy), "");
    timers->StopTimer(strategy, 1);
    EXPECT_EQ(timers->TimersOf(strategy)->size(), 1u);
}

// This timer is owned by the panel's handler, has id 1 and carries the strategy, but was not
// started through StrategyTimers. Its events reach the handler, since timerEvents rises, yet they
// neither call the script nor refresh the list.
TEST_F(StrategyTimersTest, TimersThatAreNotHeldHereAreIgnored) {
    Strategy* strategy = Ticking();
    wxTimer foreign(panel.EventHandler(), 1);
    foreign.SetClientData(strategy);
    foreign.Start(20);
    RunEventLoopUntil([&] { return timerEvents > 0; });
    EXPECT_GT(timerEvents, 0);
    EXPECT_EQ(Ticks(strategy), "");
    EXPECT_EQ(panel.listRefreshes, 0);
}

// timerEvents is counted before the null check on timers. A count of zero after 200 ms therefore
// shows that destruction stopped the timers themselves, not only the dispatch of their events.
TEST_F(StrategyTimersTest, DestructionStopsEveryRemainingTimer) {
    Strategy* strategy = Ticking();
    timers->StartTimer(strategy, 1, 20);
    timers->StartTimer(Ticking("Other"), 2, 20);
    timers.reset();
    RunEventLoop(200);
    EXPECT_EQ(timerEvents, 0);
    EXPECT_EQ(Ticks(strategy), "");
}

}  // namespace
