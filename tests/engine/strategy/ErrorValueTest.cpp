// Error values that are not strings, read back while finalizers that raise are due:
// reading the value must not run the collector outside a protected call.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TempFolder.h"
#include "TestOwner.h"
#include "engine/Strategy.h"

namespace {

// Leaves thousands of objects whose finalizers raise waiting in the collector's
// queue, then grows a table (which allocates without giving the collector a step) so
// that the next step is overdue, and raises the number 42: turning 42 into text
// allocates, and that allocation runs the collector.
const char* const RAISE_WITH_FINALIZERS_DUE = R"(
armed, finalized = false, 0
local function arm()
  local meta = {__gc = function()
    finalized = finalized + 1
    if armed then error('raised in __gc', 0) end
  end}
  local keep, grow = {}, {}
  for i = 1, 5000 do keep[i] = setmetatable({}, meta) end
  collectgarbage()
  collectgarbage('setstepmul', 1000000)
  keep = nil
  while finalized == 0 do collectgarbage('step', 0) end
  armed = true
  for i = 1, 200000 do grow[i] = i end
end
)";

struct ErrorPlace {
    const char* name;
    const char* script;
    // Runs the failing step; gives the text the strategy reported.
    std::function<std::string(Strategy&, TestOwner&)> run;
};

class ErrorValueTest : public ::testing::Test {
protected:
    TempFolder folder;
};

TEST_F(ErrorValueTest, NumberRaisedWhileRaisingFinalizersAreDueIsReported) {
    const ErrorPlace places[] = {
        {"load", "arm() error(42)",
         [](Strategy& strategy, TestOwner& owner) {
             EXPECT_FALSE(strategy.Load());
             return owner.events.empty() ? std::string("<none>")
                                         : owner.events.back()->message.ToStdString();
         }},
        {"Initialize", "function Initialize() arm() error(42) end",
         [](Strategy& strategy, TestOwner&) {
             EXPECT_TRUE(strategy.Load());
             EXPECT_FALSE(strategy.Initialize());
             return strategy.lastError.ToStdString();
         }},
        {"data callback", "function OnTimer() arm() error(42) end",
         [](Strategy& strategy, TestOwner& owner) {
             EXPECT_TRUE(strategy.Load());
             EXPECT_FALSE(strategy.OnTimer(1));
             return owner.events.empty() ? std::string("<none>")
                                         : owner.events.back()->message.ToStdString();
         }},
    };
    const char* const expected[] = {"42", "42", "OnTimer:42"};
    for (std::size_t i = 0; i < std::size(places); ++i) {
        TestOwner owner;
        Strategy strategy(&owner);
        strategy.scriptPath =
            folder.Write("Raise.lua", std::string(RAISE_WITH_FINALIZERS_DUE) + places[i].script);
        EXPECT_EQ(places[i].run(strategy, owner), expected[i]) << places[i].name;
    }
}

}  // namespace
