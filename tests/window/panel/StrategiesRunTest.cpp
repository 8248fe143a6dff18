// Running strategies from the panel: real scripts in the user's strategy folder, started,
// back-tested, stopped and ended through the panel's commands, as the menus and the
// toolbar send them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/toolbar.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "PanelFixture.h"
#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "engine/records/Instrument.h"
#include "engine/records/Order.h"
#include "platform/wxDataViewCtrlEx.h"
#include "services/ServicesHub.h"
#include "window/lists/EventModel.h"
#include "window/lists/OrderModel.h"
#include "window/lists/StrategyModel.h"

namespace {

// Counts how often the order-start question was asked. AnswerNo and AnswerYes are plain functions
// so their addresses can be assigned to askOrderStart; each counts the question, then gives its
// answer. A global outlives each test, so SetUp resets it.
int orderStartQuestions = 0;
bool AnswerNo() { return ++orderStartQuestions, false; }
bool AnswerYes() { return ++orderStartQuestions, true; }

// One recorded event as the tests compare it: its level and its message text. operator<< lets
// gtest print a note that does not match.
struct Note {
    int level;
    std::string message;
    bool operator==(const Note& other) const {
        return level == other.level && message == other.message;
    }
};

std::ostream& operator<<(std::ostream& out, const Note& note) {
    return out << "{" << note.level << ", \"" << note.message << "\"}";
}

class StrategiesRunTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        orderStartQuestions = 0;
        // Order mode is offered only with this setting (and the user's right).
        settings.put(DIRECT_ORDER_SETTING, true);
    }

    static constexpr const char* DIRECT_ORDER_SETTING =
        "setting.general.<xmlattr>.direct_order_to_market";

    // Writes name.lua into the user's strategy folder. Scripts written before Create are the ones
    // the panel lists and Find can return.
    void Script(const std::string& name, const std::string& source) {
        TempFolder::Write(UserFolder() + "/" + name + ".lua", source);
    }

    // Copies the events the panel has recorded for strategy, in recorded order, into comparable
    // notes. A strategy with no recorded events gives an empty vector.
    std::vector<Note> Notes(Strategy* strategy) const {
        std::vector<Note> notes;
        const auto found = panel->Events().find(strategy);
        if (found != panel->Events().end())
            for (const auto& event : found->second)
                notes.push_back({event->level, event->message.ToStdString()});
        return notes;
    }

    // Whether the stop-all tool is enabled. The tests read it as the panel's view of whether any
    // strategy still runs.
    bool StopToolEnabled() const { return panel->GetToolBar()->GetToolEnabled(ID_STOP_ALL); }

    // A script that starts and counts its Destroy calls in the global destroyed, which the tests
    // read back with Global.
    static constexpr const char* COUNTING =
        "destroyed = 0\n"
        "function Initialize(s) return true end\n"
        "function Destroy(s) destroyed = destroyed + 1 end\n";
};

// A script's source, the status a start must leave, and the last note it must record.
struct StartCase {
    const char* script;
    int status;
    Note last;
};

TEST_F(StrategiesRunTest, StartReportsHowInitializeEnded) {
    // Four scripts: one that starts, one whose Initialize returns false, one with no Initialize,
    // and one that does not parse. Each failure names its cause in its last note, except the false
    // return, whose message is the empty last error.
    const std::vector<StartCase> cases = {
        {"function Initialize(s) return true end", STATUS_RUNNING,
         {EVENT_NOTE, "strategy started successfully"}},
        // A strategy that never failed has no last error: the message is empty.
        {"function Initialize(s) return false end", STATUS_ERROR, {EVENT_ERROR, ""}},
        {"x = 1", STATUS_ERROR, {EVENT_ERROR, "Function[Initialize] does not exist"}},
        {"function (", STATUS_ERROR, {EVENT_ERROR, "strategy failed to start"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        Script("Case" + std::to_string(i), cases[i].script);
    Create();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].script);
        Strategy* strategy = Find("Case" + std::to_string(i));
        Command(ID_START, strategy);
        EXPECT_EQ(strategy->status, cases[i].status);
        ASSERT_FALSE(Notes(strategy).empty());
        EXPECT_EQ(Notes(strategy).back(), cases[i].last);
        EXPECT_FALSE(strategy->backTest);
    }
    // The first case is still running, so the stop tool stays enabled after the later failures.
    EXPECT_TRUE(StopToolEnabled());
}

TEST_F(StrategiesRunTest, AScriptReplacedByAFifoFailsToStartWithoutReadingIt) {
    Script("Piped", COUNTING);
    Create();
    Strategy* strategy = Find("Piped");
    const std::string path = UserFolder() + "/Piped.lua";
    // After the panel has listed the script, its file is replaced by a FIFO under the same name.
    ASSERT_EQ(std::remove(path.c_str()), 0);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    // A writer stands ready with a script that starts: should the start open the FIFO,
    // it reads that script and runs it instead of waiting for ever.
    std::thread writer([&path] {
        const int end = open(path.c_str(), O_WRONLY);  // waits for a reader
        if (end >= 0) {
            EXPECT_GT(write(end, COUNTING, std::strlen(COUNTING)), 0);
            close(end);
        }
    });

    // The start must fail on the FIFO without opening it. Had it opened it, it would have read and
    // run the writer's COUNTING script.
    Command(ID_START, strategy);
    // The writer gets its reader here, whatever the start did.
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    // join returns once the writer has written and closed. The reader end stays open until then,
    // so the write has a reader and lands in the pipe.
    writer.join();
    close(reader);

    // The failed start keeps no Lua state. The notes give the exact reason first, then the general
    // failure.
    EXPECT_EQ(strategy->status, STATUS_ERROR);
    EXPECT_EQ(strategy->luaState, nullptr);
    EXPECT_EQ(Notes(strategy),
              (std::vector<Note>{{EVENT_ERROR, "cannot read " + path + ": not a regular file"},
                                 {EVENT_ERROR, "strategy failed to start"}}));
}

TEST_F(StrategiesRunTest, ARestartClosesThePreviousRunBeforeItsRecordsGo) {
    host.AddInstrument("700", "X");
    TempFolder reads;
    // The first run's finalizer appends what it reads to this file: the position's bought quantity
    // and price, and the quantity of the last order OnOrders saw. The __gc runs when that run's
    // Lua state is closed.
    const std::string readsFile = reads.path + "/reads";
    // The previous run's finalizer reads the run's own order and position.
    Script("Again",
           "function OnOrders(s, o) last = o end\n"
           "function Initialize(s)\n"
           "  s:limitOrder('A1', 'X', '700', 49, 10, 100, '', 48, '', '')\n"
           "  keep = setmetatable({}, {__gc = function()\n"
           "    local p = s:getPosition('A1', 'X', '700')\n"
           "    local f = assert(io.open('" + readsFile + "', 'a'))\n"
           "    f:write(string.format('%g@%g %g;', p.buyexec, p.buyexecpx, last.order_qty))\n"
           "    f:close()\n"
           "  end})\n"
           "  return true\n"
           "end\n"
           "function Destroy(s) end\n");
    Create();
    Strategy* strategy = Find("Again");
    Command(ID_START, strategy);
    // Start, stop, start: the second start must close the first run's state while its order and
    // position are still there for the finalizer to read.
    Command(ID_STOP, strategy);
    Command(ID_START, strategy);

    std::ifstream file(readsFile);
    const std::string read((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    // There is exactly one entry, so the finalizer ran once. 10@100 with order quantity 10 is the
    // first run's own limit order of 10 at 100, still on record when it was read.
    EXPECT_EQ(read, "10@100 10;");
    // The new run starts from its own order alone.
    EXPECT_EQ(strategy->status, STATUS_RUNNING);
    // The first run's order row is gone, and buy_nb counts only the new run's order.
    EXPECT_EQ(panel->GetOrderModel()->rows.size(), 1u);
    EXPECT_EQ(strategy->buy_nb, 1);
}

TEST_F(StrategiesRunTest, StoppingAStrategyStopsItsTimersAlsoThoseItsDestroyStarts) {
    // Destroy starts a second timer while the strategy is being stopped; none may outlive the
    // stop.
    Script("Timed",
           "function Initialize(s) return s:startTimer(1, 60000) end\n"
           "function OnTimer(s, id) end\n"
           "function Destroy(s) s:startTimer(2, 60000) end\n");
    Create();
    Strategy* strategy = Find("Timed");
    Command(ID_START, strategy);
    ASSERT_NE(panel->Hub().Timers().TimersOf(strategy), nullptr);
    Command(ID_STOP, strategy);
    EXPECT_EQ(strategy->status, STATUS_STOPPED);
    EXPECT_EQ(panel->Hub().Timers().TimersOf(strategy), nullptr);
}

TEST_F(StrategiesRunTest, AFailingInitializeReportsItsErrorText) {
    Script("Fails", "function Initialize(s) error('no data today') end");
    Create();
    Strategy* strategy = Find("Fails");
    Command(ID_START, strategy);
    EXPECT_EQ(strategy->status, STATUS_ERROR);
    ASSERT_FALSE(Notes(strategy).empty());
    // The last note carries the script's error text and equals lastError. Nothing runs, so the
    // stop tool is disabled.
    EXPECT_NE(Notes(strategy).back().message.find("no data today"), std::string::npos);
    EXPECT_EQ(Notes(strategy).back().message, strategy->lastError.ToStdString());
    EXPECT_FALSE(StopToolEnabled());
}

TEST_F(StrategiesRunTest, AVanishedScriptFailsToStart) {
    Script("Gone", "function Initialize(s) return true end");
    Create();
    Strategy* strategy = Find("Gone");
    // The script is removed after the panel listed it, so the start finds no file.
    ASSERT_EQ(std::remove((UserFolder() + "/Gone.lua").c_str()), 0);
    Command(ID_START, strategy);
    EXPECT_EQ(strategy->status, STATUS_ERROR);
    ASSERT_FALSE(Notes(strategy).empty());
    EXPECT_EQ(Notes(strategy).back(), (Note{EVENT_ERROR, "strategy failed to start"}));
}

TEST_F(StrategiesRunTest, StopCallsDestroyOnceAndRecomputesTheStopTool) {
    Script("Counting", COUNTING);
    Create();
    Strategy* strategy = Find("Counting");
    Command(ID_START, strategy);
    ASSERT_EQ(strategy->status, STATUS_RUNNING);
    ASSERT_TRUE(StopToolEnabled());

    Command(ID_STOP, strategy);
    EXPECT_EQ(strategy->status, STATUS_STOPPED);
    EXPECT_EQ(Global(strategy, "destroyed"), "1");
    EXPECT_EQ(Notes(strategy).back(), (Note{EVENT_NOTE, "strategy stopped successfully"}));
    // Nothing runs after the stop, so the tool is recomputed to disabled.
    EXPECT_FALSE(StopToolEnabled());

    // Stopping a stopped strategy calls nothing and records nothing.
    const std::size_t recorded = Notes(strategy).size();
    Command(ID_STOP, strategy);
    EXPECT_EQ(Global(strategy, "destroyed"), "1");
    EXPECT_EQ(Notes(strategy).size(), recorded);
}

TEST_F(StrategiesRunTest, StopAllStopsEveryRunningStrategy) {
    Script("One", COUNTING);
    Script("Two", COUNTING);
    Script("Idle", COUNTING);
    Create();
    Strategy* one = Find("One");
    Strategy* two = Find("Two");
    Strategy* idle = Find("Idle");
    Command(ID_START, one);
    Command(ID_START, two);
    Command(ID_START, idle);
    // Idle was started and stopped beforehand. Stop-all must change neither its Destroy count nor
    // its note count.
    Command(ID_STOP, idle);
    const std::size_t idleNotes = Notes(idle).size();

    Command(ID_STOP_ALL);
    for (Strategy* strategy : {one, two}) {
        EXPECT_EQ(strategy->status, STATUS_STOPPED);
        EXPECT_EQ(Global(strategy, "destroyed"), "1");
        EXPECT_EQ(Notes(strategy).back(), (Note{EVENT_NOTE, "strategy stopped successfully"}));
    }
    EXPECT_EQ(Global(idle, "destroyed"), "1");
    EXPECT_EQ(Notes(idle).size(), idleNotes);
    EXPECT_FALSE(StopToolEnabled());
}

TEST_F(StrategiesRunTest, CommandsNeedExactlyOneSelectedStrategy) {
    Script("First", COUNTING);
    Script("Second", COUNTING);
    Create();
    Strategy* first = Find("First");
    Strategy* second = Find("Second");
    for (const std::vector<Strategy*>& selection :
         {std::vector<Strategy*>{}, std::vector<Strategy*>{first, second}}) {
        // Commands given without a strategy act on the selection. With none or two selected,
        // start, back test and order mode do nothing and record nothing.
        Select(selection);
        for (int id : {ID_START, ID_BACK_TESTING, ID_MODE_ORDER})
            Command(id);
        for (Strategy* strategy : {first, second}) {
            EXPECT_EQ(strategy->status, STATUS_STOPPED);
            EXPECT_EQ(strategy->mode, MODE_SIGNAL);
            EXPECT_TRUE(Notes(strategy).empty());
        }
    }

    Command(ID_START, first);
    Command(ID_START, second);
    Select({first, second});
    // Stop also needs exactly one selected strategy, so both keep running.
    Command(ID_STOP);
    EXPECT_EQ(first->status, STATUS_RUNNING);
    EXPECT_EQ(second->status, STATUS_RUNNING);
    // Stop without a single selection still sets the tool from the statuses.
    panel->GetToolBar()->EnableTool(ID_STOP_ALL, false);
    Command(ID_STOP);
    EXPECT_TRUE(StopToolEnabled());
}

TEST_F(StrategiesRunTest, AStartForgetsOnlyThePreviousRunOfItsStrategy) {
    // Both scripts place one limit buy on this instrument, which gives one order row each.
    host.AddInstrument("700", "HKEX")->currency = "HKD";
    const std::string buying =
        "function Initialize(s)\n"
        "  return s:limitOrder('A1', 'HKEX', '700', 49, 100, 10.5, '', 48, nil, nil)\n"
        "end\n"
        "function OnOrders(s, o) end\n"
        "function OnPositions(s, p) end\n";
    Script("Buyer", buying);
    Script("Other", buying);
    Create();
    Strategy* buyer = Find("Buyer");
    Strategy* other = Find("Other");
    Command(ID_START, buyer);
    Command(ID_START, other);
    Command(ID_STOP, buyer);
    ASSERT_EQ(buyer->buy_nb, 1);
    ASSERT_EQ(panel->GetOrderModel()->rows.size(), 2u);

    // Restarting buyer must drop its previous run's orders, rows and events while other's stay.
    Command(ID_START, buyer);
    EXPECT_EQ(buyer->status, STATUS_RUNNING);
    EXPECT_EQ(buyer->buy_nb, 1);  // counted afresh, not 2
    EXPECT_EQ(Notes(buyer), (std::vector<Note>{{EVENT_NOTE, "strategy started successfully"}}));
    ASSERT_NE(panel->Hub().Route().OrdersOf(buyer), nullptr);
    EXPECT_EQ(panel->Hub().Route().OrdersOf(buyer)->size(), 1u);
    // The other strategy's rows stay, in their order, before the new run's rows.
    const auto& signals = panel->GetOrderModel()->rows;
    ASSERT_EQ(signals.size(), 2u);
    EXPECT_EQ(signals[0]->strategy, other);
    EXPECT_EQ(signals[1]->strategy, buyer);
    // Every event row before the last belongs to other. Buyer's old events are gone, and its new
    // start note comes last.
    const auto& eventRows = panel->GetEventModel()->rows;
    for (std::size_t i = 0; i + 1 < eventRows.size(); ++i)
        EXPECT_EQ(eventRows[i]->strategy, other);
    ASSERT_FALSE(eventRows.empty());
    EXPECT_EQ(eventRows.back()->strategy, buyer);
}

TEST_F(StrategiesRunTest, BackTestRestartsTheChartAndTickDataInSignalModeOnly) {
    Script("Replay", COUNTING);
    Create();
    Strategy* strategy = Find("Replay");
    // Indexes and a buy count are planted before the back test to see what it resets. The chart
    // and tick indexes are cleared, one queue index entry remains, and buy_nb drops to 0.
    strategy->SetChartIndex(nullptr, 5);
    strategy->SetTickIndex(nullptr, 6);
    strategy->SetQueueIndex(nullptr, 7);
    strategy->buy_nb = 3;

    Command(ID_BACK_TESTING, strategy);
    EXPECT_EQ(strategy->status, STATUS_RUNNING);
    EXPECT_TRUE(strategy->backTest);
    EXPECT_TRUE(strategy->chartIndexes.empty());
    EXPECT_TRUE(strategy->tickIndexes.empty());
    EXPECT_EQ(strategy->queueIndexes.size(), 1u);
    EXPECT_EQ(strategy->buy_nb, 0);
    EXPECT_EQ(Notes(strategy).back(), (Note{EVENT_NOTE, "strategy started successfully"}));

    // A later ordinary start takes the flag away.
    Command(ID_STOP, strategy);
    // Stopping keeps the back-test flag; only the ordinary start clears it.
    EXPECT_TRUE(strategy->backTest);
    Command(ID_START, strategy);
    EXPECT_FALSE(strategy->backTest);

    // No back test in Order mode.
    Command(ID_STOP, strategy);
    Command(ID_MODE_ORDER, strategy);
    // In Order mode the back test starts nothing and records no note.
    const std::size_t recorded = Notes(strategy).size();
    Command(ID_BACK_TESTING, strategy);
    EXPECT_EQ(strategy->status, STATUS_STOPPED);
    EXPECT_FALSE(strategy->backTest);
    EXPECT_EQ(Notes(strategy).size(), recorded);
}

TEST_F(StrategiesRunTest, AnEndRequestStopsTheRunningStrategyWithItsReason) {
    Script("Quits", "destroyed = 0\n"
                    "function Initialize(s) s:terminate('limit reached') return true end\n"
                    "function Destroy(s) destroyed = destroyed + 1 end\n");
    Create();
    Strategy* strategy = Find("Quits");
    Command(ID_START, strategy);  // the queued request is handled after Initialize
    EXPECT_EQ(strategy->status, STATUS_STOPPED);
    EXPECT_EQ(Global(strategy, "destroyed"), "1");
    EXPECT_EQ(Notes(strategy), (std::vector<Note>{
                                   {EVENT_NOTE, "strategy started successfully"},
                                   {EVENT_NOTE, "strategy terminated, limit reached"}}));
    EXPECT_FALSE(StopToolEnabled());

    // A stopped strategy's request asks for nothing.
    strategy->terminate("again");
    ProcessPendingEvents();
    EXPECT_EQ(Notes(strategy).size(), 2u);
    EXPECT_EQ(Global(strategy, "destroyed"), "1");
    EXPECT_FALSE(StopToolEnabled());
}

TEST_F(StrategiesRunTest, AnEndRequestForAStrategyOfNoPanelIsIgnored) {
    Script("Stays", COUNTING);
    Create();
    Strategy* strategy = Find("Stays");
    Command(ID_START, strategy);
    // A strategy made with the panel but never in its list. An end request naming it must change
    // neither it nor the panel's running strategy.
    Strategy stranger(panel);
    stranger.status = STATUS_RUNNING;
    wxCommandEvent request(wxEVT_MENU, ID_TERMINATED);
    // The request names the strategy through its client data and carries its reason as the event's
    // string.
    request.SetClientData(&stranger);
    request.SetString("not mine");
    panel->GetEventHandler()->ProcessEvent(request);
    EXPECT_EQ(stranger.status, STATUS_RUNNING);
    EXPECT_EQ(strategy->status, STATUS_RUNNING);
    EXPECT_TRUE(Notes(&stranger).empty());
}

TEST_F(StrategiesRunTest, TheFiringModeChangesOnlyWhileStopped) {
    Script("Mode", COUNTING);
    Create();
    Strategy* strategy = Find("Mode");
    // The mode commands switch freely while the strategy is stopped. Once it has started,
    // ID_MODE_ORDER leaves Signal mode in place.
    Command(ID_MODE_ORDER, strategy);
    EXPECT_EQ(strategy->mode, MODE_ORDER);
    Command(ID_MODE_SIGNAL, strategy);
    EXPECT_EQ(strategy->mode, MODE_SIGNAL);

    Command(ID_START, strategy);
    Command(ID_MODE_ORDER, strategy);
    EXPECT_EQ(strategy->mode, MODE_SIGNAL);
}

// The handlers check what the menu checks: a command may come without the menu.
TEST_F(StrategiesRunTest, StartAndOrderModeNeedTheirRightsAndSetting) {
    Script("Guarded", COUNTING);
    Create();
    Strategy* strategy = Find("Guarded");

    // These rights lack the start right: a start is refused with no note, while a back test still
    // runs.
    host.sessionInfo.rights = RIGHT_EDIT_STRATEGY | RIGHT_DIRECT_ORDER;
    Command(ID_START, strategy);
    EXPECT_EQ(strategy->status, STATUS_STOPPED);
    EXPECT_TRUE(Notes(strategy).empty());
    Command(ID_BACK_TESTING, strategy);  // needs no start right
    EXPECT_EQ(strategy->status, STATUS_RUNNING);
    Command(ID_STOP, strategy);

    // Order mode is taken only when the direct-order right and the setting are both present. The
    // start right alone, or the setting off, leaves Signal mode.
    const struct {
        int rights;
        bool setting;
        int mode;
    } cases[] = {
        {RIGHT_START_STRATEGY, true, MODE_SIGNAL},
        {RIGHT_START_STRATEGY | RIGHT_DIRECT_ORDER, false, MODE_SIGNAL},
        {RIGHT_DIRECT_ORDER, true, MODE_ORDER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rights);
        // Rights and setting are read by a new panel, so each case closes the current one first.
        Close();
        host.sessionInfo.rights = c.rights;
        settings.put(DIRECT_ORDER_SETTING, c.setting);
        Create();
        strategy = Find("Guarded");
        Command(ID_MODE_ORDER, strategy);
        EXPECT_EQ(strategy->mode, c.mode);
    }
}

TEST_F(StrategiesRunTest, AnOrderModeStartAsksFirst) {
    Script("Direct", COUNTING);
    Create();
    Strategy* strategy = Find("Direct");
    // A back test followed by a stop leaves backTest set, so the refused start can show that the
    // flag is cleared before the question. buy_nb is set to 4 to show that a refused start resets
    // nothing.
    Command(ID_BACK_TESTING, strategy);
    Command(ID_STOP, strategy);
    Command(ID_MODE_ORDER, strategy);
    strategy->buy_nb = 4;
    const std::vector<Note> before = Notes(strategy);

    panel->askOrderStart = &AnswerNo;
    // Answered No: the question is asked once, nothing starts, and the notes and count stay
    // unchanged.
    Command(ID_START, strategy);
    EXPECT_EQ(orderStartQuestions, 1);
    EXPECT_EQ(strategy->status, STATUS_STOPPED);
    EXPECT_EQ(strategy->buy_nb, 4);
    EXPECT_EQ(Notes(strategy), before);
    EXPECT_FALSE(strategy->backTest);  // cleared before the question

    panel->askOrderStart = &AnswerYes;
    // Answered Yes: the question is asked again, the strategy runs and its buy count starts from
    // 0.
    Command(ID_START, strategy);
    EXPECT_EQ(orderStartQuestions, 2);
    EXPECT_EQ(strategy->status, STATUS_RUNNING);
    EXPECT_EQ(strategy->buy_nb, 0);
}

}  // namespace
