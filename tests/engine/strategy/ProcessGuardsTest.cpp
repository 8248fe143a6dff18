// A script cannot reach past its strategy to the terminal's process: os.exit fails the
// script's own call, and os.setlocale answers queries but changes nothing.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <clocale>
#include <string>

#include "TempFolder.h"
#include "TestOwner.h"
#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"

namespace {

// OnTimer reaches os.exit three ways: through the global, through package.loaded.os and through
// require. Each path to the same function must be guarded. The top-level lines run at load and
// keep setlocale's answers as globals.
const char* const SCRIPT = R"(
function OnTimer(s, id)
  -- Unguarded, the first would end this test's process with a failure status.
  if id == 1 then os.exit(false)
  elseif id == 2 then package.loaded.os.exit(3)
  elseif id == 3 then require('os').exit(true, true)
  end
end
queried = os.setlocale()
numeric = os.setlocale(nil, 'numeric')
changed = os.setlocale('C', 'numeric')
emptied = os.setlocale('')
ok, bad = pcall(os.setlocale, nil, 'colour')
ok = tostring(ok)
)";

class ProcessGuardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before Load, so the script's setlocale calls can be compared with the locale the
        // process already had.
        before = std::setlocale(LC_ALL, nullptr);
        strategy.scriptPath = folder.Write("Guards.lua", SCRIPT);
        ASSERT_TRUE(strategy.Load()) << (owner.events.empty() ? "" : owner.events[0]->message.ToStdString());
    }

    std::string Global(const char* name) {
        lua_getglobal(strategy.luaState, name);
        const char* text = lua_tostring(strategy.luaState, -1);
        // lua_tostring returns null for nil and for booleans alike, which is why the script turns
        // ok into a string first; a null reads as "(nil)".
        std::string value = text ? text : "(nil)";
        lua_pop(strategy.luaState, 1);
        return value;
    }

    std::string before;
    TempFolder folder;
    TestOwner owner;
    Strategy strategy{&owner};
};

TEST_F(ProcessGuardsTest, ExitFailsTheScriptsCallAndTheProcessGoesOn) {
    for (int id = 1; id <= 3; ++id) {
        // Cleared each round so the one event counted belongs to this timer call.
        owner.events.clear();
        EXPECT_FALSE(strategy.OnTimer(id)) << id;
        ASSERT_EQ(owner.events.size(), 1u) << id;
        EXPECT_NE(owner.events[0]->message.ToStdString().find(
                      "os.exit cannot end the terminal; a strategy ends itself with terminate"),
                  std::string::npos)
            << owner.events[0]->message.ToStdString();
    }
    // Id 4 takes no branch, so the call succeeds: the strategy still works after three refused
    // exits.
    EXPECT_TRUE(strategy.OnTimer(4));
}

TEST_F(ProcessGuardsTest, SetLocaleAnswersQueriesAndChangesNothing) {
    EXPECT_EQ(Global("queried"), before);
    EXPECT_EQ(Global("numeric"), std::setlocale(LC_NUMERIC, nullptr));
    // Setting a locale returns nil, the answer setlocale gives for a locale it could not set.
    EXPECT_EQ(Global("changed"), "(nil)");
    EXPECT_EQ(Global("emptied"), "(nil)");
    // Checked again after the script ran: neither 'C' for numeric nor '' for all changed the
    // process locale.
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
    EXPECT_EQ(Global("ok"), "false");
    EXPECT_NE(Global("bad").find("invalid option 'colour'"), std::string::npos) << Global("bad");
}

}  // namespace
