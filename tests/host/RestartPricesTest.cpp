// A strategy stopped and started again and again from its context menu, with real mouse
// and key input under a window manager, while the terminal's market runs at its own
// pace: each run hears of each price once, its subscription's snapshot first and then
// only the prices that came after it. The clicks and keys are real input events, so
// these tests run alone.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RealInput.h"
#include "TerminalWindowTest.h"
#include "WindowManager.h"
#include "engine/Strategy.h"
#include "host/terminal/MarketDriver.h"
#include "platform/wxDataViewCtrlEx.h"
#include "window/lists/StrategyModel.h"

namespace {

// Subscribes the price of every instrument of the market, so that whichever one trades
// right after a start is one it hears of. It writes "start" when it starts, then its
// first two prices of each instrument: code, kind, and what the price shows.
const char* const FIRST_PRICES_SCRIPT = R"(
local MARKETS = {{"HKEX", "8801"}, {"NASDAQ", "NVLX"}, {"EUREX", "FDXM"}, {"FX", "EURUSD"},
                 {"SSE", "510300"}}
local heard = {}
local function note(line)
  local file = assert(io.open(LOG, "a"))
  file:write(line, "\n")
  file:close()
end
function Initialize(s)
  note("start")
  for _, market in ipairs(MARKETS) do
    if not s:subscribePrice(market[1], market[2]) then return false end
  end
  return true
end
function OnPrice(s, price, n, live)
  local code = price:code()
  heard[code] = (heard[code] or 0) + 1
  if heard[code] > 2 then return end
  note(string.format("%s %s %s %s %.10g %.10g %.10g %.10g %s", code,
                     live and "live" or "snapshot", price.date, price.time, price.last,
                     price.volume, price.bid, price.ask, price.status))
end
function Destroy(s) end
function OnOrders(s, order, flag) end
function OnPositions(s, position, flag) end
)";

constexpr int INSTRUMENTS = 5;
// Far faster than a person watches: many market events between one click and the next.
constexpr int EVENTS_PER_SECOND = 500;

// One line of the script's record: which price of which run.
struct Heard {
    std::string kind;   // "snapshot" or "live"
    std::string shows;  // date, time, last, volume, bid, ask and status
};
// Per run, per instrument code, the prices heard, in order.
using Runs = std::vector<std::map<std::string, std::vector<Heard>>>;

class RestartPricesTest : public TerminalWindowTest {
protected:
    void SetUp() override {
        log = userData.File("prices.log");
        Script("FirstPrices", ("LOG = [==[" + log + "]==]\n" + FIRST_PRICES_SCRIPT).c_str());
        OpenWindow();
        driver = std::make_unique<MarketDriver>(*market, EVENTS_PER_SECOND, -1, nullptr);
        driver->Start();
    }

    void TearDown() override {
        driver.reset();
        TerminalWindowTest::TearDown();
    }

    Runs Read() const {
        Runs runs;
        std::ifstream file(log);
        for (std::string line; std::getline(file, line);) {
            if (line == "start") {
                runs.emplace_back();
                continue;
            }
            std::istringstream words(line);
            std::string code;
            Heard heard;
            words >> code >> heard.kind;
            std::getline(words, heard.shows);
            if (!runs.empty())
                runs.back()[code].push_back(heard);
        }
        return runs;
    }

    // Opens the strategy's context menu with a right click on its row and takes the
    // menu's first item: "Start" for a stopped strategy, "Stop" for a running one.
    void FirstMenuItem() {
        ASSERT_TRUE(input.ChooseFromContextMenu(
            panel, RealInput::RowPoint(panel->GetStrategyList(), 0), {WXK_DOWN, WXK_RETURN}))
            << "no context menu opened";
    }

    std::string log;
    std::unique_ptr<MarketDriver> driver;
    RealInput input;
};

TEST_F(RestartPricesTest, EachRunHearsItsSnapshotThenOnlyNewPrices) {
    ASSERT_TRUE(WindowManager::ManagesDisplay());
    Strategy* strategy = panel->GetStrategyModel()->rows.at(0);
    ASSERT_EQ(strategy->name, "FirstPrices");
    RealInput::FocusWindow(panel->GetStrategyList()->GetMainWindow());

    constexpr int STARTS = 20;
    for (int start = 1; start <= STARTS; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        FirstMenuItem();
        ASSERT_TRUE(RealInput::WaitFor([strategy] { return strategy->status == STATUS_RUNNING; }))
            << "not started";
        // Two prices of every instrument in this run.
        ASSERT_TRUE(RealInput::WaitFor([this, start] {
            const Runs runs = Read();
            if (static_cast<int>(runs.size()) < start)
                return false;
            int whole = 0;
            for (const auto& [code, heard] : runs.back())
                whole += heard.size() >= 2;
            return whole == INSTRUMENTS;
        })) << "the run did not hear two prices of every instrument";
        FirstMenuItem();
        ASSERT_TRUE(RealInput::WaitFor([strategy] { return strategy->status == STATUS_STOPPED; }))
            << "not stopped";
    }

    const Runs runs = Read();
    ASSERT_EQ(runs.size(), static_cast<std::size_t>(STARTS));
    for (std::size_t run = 0; run < runs.size(); ++run)
        for (const auto& [code, heard] : runs[run]) {
            SCOPED_TRACE("run " + std::to_string(run + 1) + ", " + code);
            ASSERT_EQ(heard.size(), 2u);
            EXPECT_EQ(heard[0].kind, "snapshot");
            EXPECT_EQ(heard[1].kind, "live");
            EXPECT_NE(heard[0].shows, heard[1].shows) << "the first price twice";
        }
}

}  // namespace
