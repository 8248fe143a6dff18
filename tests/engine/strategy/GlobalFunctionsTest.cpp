// The global functions log, sound and sleep, called from a script.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <chrono>

#include "LogJournal.h"
#include "TempFolder.h"
#include "TestOwner.h"
#include "engine/Strategy.h"

namespace {

// Each test gets its own folder, owner and strategy. Run writes the source to Globals.lua and
// reports whether Load accepted it, so a test that runs more than once reuses both the file name
// and the strategy.
class GlobalFunctionsTest : public ::testing::Test {
protected:
    bool Run(const std::string& source) {
        strategy.scriptPath = folder.Write("Globals.lua", source);
        return strategy.Load();
    }

    TempFolder folder;
    TestOwner owner;
    // Declared after owner, so it is built after, and destroyed before, the owner it is given.
    Strategy strategy{&owner};
};

TEST_F(GlobalFunctionsTest, LogWritesDebugLinesOnly) {
    {
        LogJournal journal(spdlog::level::debug);
        ASSERT_TRUE(Run("log('hello {} %s') log(nil)"));
        // The single expected line shows that log(nil) adds nothing and that "{}" and "%s" reach
        // the log as plain text.
        EXPECT_EQ(journal.lines, std::vector<std::string>{"debug|[Strategy] hello {} %s"});
    }
    {
        LogJournal journal(spdlog::level::info);
        ASSERT_TRUE(Run("log('hidden')"));
        EXPECT_TRUE(journal.lines.empty());
    }
    // Both journals are gone by now, and log still must not fail the load.
    EXPECT_TRUE(Run("log('no logger at all')"));
}

TEST_F(GlobalFunctionsTest, SoundReportsNothingEvenForAMissingFile) {
    EXPECT_TRUE(Run("sound('/no/such/sound.wav') sound(nil)"));
    EXPECT_TRUE(owner.events.empty());
}

TEST_F(GlobalFunctionsTest, SleepBlocksForTheGivenTime) {
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Run("sleep(0) sleep(60)"));
    // Only a lower bound is checked, because sleep may overrun; the 60 is counted in milliseconds.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
}

TEST_F(GlobalFunctionsTest, SleepWithANegativeCountReturnsAtOnceAndALongerOneIsRefused) {
    // select(2, pcall(...)) keeps each refusal's message: sleep's own check refuses 2^32, while
    // 2^64 is refused earlier, by the argument conversion.
    ASSERT_TRUE(Run("sleep(-1) sleep(math.mininteger)\n"
                    "refusals = select(2, pcall(sleep, 2^32)) .. ' ' .. select(2, pcall(sleep, 2^64))"));
    lua_getglobal(strategy.luaState, "refusals");
    EXPECT_STREQ(lua_tostring(strategy.luaState, -1),
                 "std::logic_error: 'sleep: more milliseconds than a 32-bit count holds' "
                 "bad argument #1 (number out of range)");
    lua_pop(strategy.luaState, 1);
}

TEST_F(GlobalFunctionsTest, EmailPostsAJobAndReturnsAtOnce) {
    // Nobody holds the I/O thread here: the job stays queued and the script goes on.
    EXPECT_TRUE(Run("email('localhost', 1, 0, 'user', 'secret', 'a@b', 'c@d', 'subject', 'body')"));
    // A number where the host text goes matches no overload, so the load fails and the owner
    // receives the message.
    EXPECT_FALSE(Run("email(5, 1, 0, 'user', 'secret', 'a@b', 'c@d', 'subject', 'body')"));
    ASSERT_FALSE(owner.events.empty());
    EXPECT_NE(owner.events.back()->message.Find("No matching overload found"), wxNOT_FOUND);
}

}  // namespace
