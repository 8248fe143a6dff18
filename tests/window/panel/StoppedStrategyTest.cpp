// A strategy that has stopped, whichever way it stopped, hears of nothing and trades no
// more: real scripts started through the panel's commands, the host's data handed over
// and queued to the panel as the host does it, in Signal and in Order mode.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <functional>
#include <string>
#include <vector>

#include "RunFixture.h"

namespace {

class StoppedStrategyTest : public RunFixture {};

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
