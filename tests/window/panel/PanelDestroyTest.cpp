// The end of a panel: running strategies get one Destroy call, stopped ones none, and
// everything the panel owns is freed (the sanitizer build checks for leaks).
#include <sstream>

#include "PanelFixture.h"
#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "engine/records/Instrument.h"
#include "window/lists/StrategyModel.h"

namespace {

class PanelDestroyTest : public PanelFixture {
protected:
    // A script whose Destroy appends its mark to the marks file.
    std::string Script(const std::string& mark) const {
        return "function Initialize(s) return true end\n"
               "function Destroy(s)\n"
               "  local f = assert(io.open('" + marks.path + "/marks', 'a'))\n"
               "  f:write('" + mark + "')\n"
               "  f:close()\n"
               "end\n";
    }

    std::string Marks() const {
        std::ifstream file(marks.path + "/marks");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    Strategy* Named(const wxString& name) {
        for (Strategy* strategy : panel->GetStrategyModel()->rows)
            if (strategy->name == name)
                return strategy;
        return nullptr;
    }

    void Start(Strategy* strategy) {
        ASSERT_TRUE(strategy->Load());
        ASSERT_TRUE(strategy->Initialize());
        strategy->status = STATUS_RUNNING;
    }

    TempFolder marks;
};

TEST_F(PanelDestroyTest, RunningStrategiesGetOneDestroyCallStoppedOnesNone) {
    TempFolder::Write(UserFolder() + "/Runner.lua", Script("R"));
    TempFolder::Write(UserFolder() + "/Second.lua", Script("2"));
    TempFolder::Write(UserFolder() + "/Idle.lua", Script("I"));
    Create();
    Start(Named("Runner"));
    Start(Named("Second"));
    ASSERT_TRUE(Named("Idle")->Load());  // loaded but stopped

    Close();
    std::string marksSeen = Marks();
    std::sort(marksSeen.begin(), marksSeen.end());
    EXPECT_EQ(marksSeen, "2R");
}

TEST_F(PanelDestroyTest, DestroyingTheParentWindowAlsoStopsTheScripts) {
    TempFolder::Write(UserFolder() + "/Runner.lua", Script("R"));
    Create();
    Start(Named("Runner"));

    parent->Destroy();  // the host drops the whole window without closing the panel
    panel = nullptr;
    ProcessPendingEvents();
    EXPECT_EQ(Marks(), "R");
    EXPECT_TRUE(application->Panels().empty());
}

TEST_F(PanelDestroyTest, DeletingThePanelDirectlyStopsTheScriptsOnce) {
    TempFolder::Write(UserFolder() + "/Runner.lua", Script("R"));
    Create();
    Start(Named("Runner"));

    delete panel;  // no destroy event comes first: the destructor does the work
    panel = nullptr;
    ProcessPendingEvents();
    EXPECT_EQ(Marks(), "R");
}

TEST_F(PanelDestroyTest, PanelOutlivingItsApplicationStillStopsItsScripts) {
    TempFolder::Write(UserFolder() + "/Runner.lua", Script("R"));
    Create();
    Start(Named("Runner"));

    application.reset();  // the host deleted the widget first
    EXPECT_EQ(panel->Host(), nullptr);
    parent->Destroy();
    panel = nullptr;
    ProcessPendingEvents();
    EXPECT_EQ(Marks(), "R");
}

TEST_F(PanelDestroyTest, ChildWindowsGoingAwayLeaveThePanelAlone) {
    TempFolder::Write(UserFolder() + "/Runner.lua", Script("R"));
    Create();
    Start(Named("Runner"));
    auto* child = new wxPanel(panel);
    child->Destroy();
    ProcessPendingEvents();

    EXPECT_TRUE(*panel->AliveToken());
    EXPECT_EQ(panel->GetStrategyModel()->rows.size(), 1u);
    EXPECT_EQ(Marks(), "");
}

TEST_F(PanelDestroyTest, RecordsAndUnlistedStrategiesAreFreed) {
    TempFolder::Write(UserFolder() + "/Runner.lua",
                      "function Initialize(s) return true end\n"
                      "function Destroy(s) s:logEvent(0, 'leaving') end\n");
    TempFolder::Write(UserFolder() + "/Gone.lua");
    Create();
    Strategy* runner = Named("Runner");
    Strategy* gone = Named("Gone");
    Start(runner);
    panel->AddEvent(new StrategyEvent(runner, EVENT_NOTE, "kept"));
    panel->AddEvent(new StrategyEvent(gone, EVENT_ERROR, "kept too"));
    // A strategy taken off the list (its script was deleted) still belongs to the panel.
    auto& rows = panel->GetStrategyModel()->rows;
    rows.erase(std::find(rows.begin(), rows.end(), gone));

    std::weak_ptr<const bool> alive = panel->AliveToken();
    Close();
    EXPECT_TRUE(alive.expired() || !*alive.lock());
}

TEST_F(PanelDestroyTest, FinalizersRunAtCloseAndTheirRequestsGoNowhere) {
    host.AddInstrument("700", "X");
    // The finalizer tries to place an order, start a timer and subscribe as the state
    // closes.
    const std::string finalizing =
        "function Initialize(s)\n"
        "  keep = setmetatable({}, {__gc = function()\n"
        "    local placed = s:limitOrder('A1', 'X', '700', 49, 1, 10, '', 48, '', '')\n"
        "    s:startTimer(1, 1000)\n"
        "    s:subscribePrice('X', '700')\n"
        "    s:logEvent(0, 'finalized')\n"
        "    local f = assert(io.open('" + marks.path + "/marks', 'a'))\n"
        "    f:write(tostring(placed))\n"
        "    f:close()\n"
        "  end})\n"
        "  return true\n"
        "end\n";
    TempFolder::Write(UserFolder() + "/Running.lua", finalizing);
    TempFolder::Write(UserFolder() + "/Loaded.lua", finalizing);
    Create();
    Start(Named("Running"));
    Start(Named("Loaded"));
    Named("Loaded")->status = STATUS_STOPPED;

    Close();
    // Both finalizers ran, after their runs had ended: their orders were refused, and
    // neither a timer nor a subscription was made.
    EXPECT_EQ(Marks(), "falsefalse");
    EXPECT_TRUE(host.Subscriptions("price").empty());
}

TEST_F(PanelDestroyTest, AliveTokenTurnsFalseWhenThePanelGoes) {
    Create();
    std::shared_ptr<const bool> alive = panel->AliveToken();
    EXPECT_TRUE(*alive);
    Close();
    EXPECT_FALSE(*alive);
}

}  // namespace
