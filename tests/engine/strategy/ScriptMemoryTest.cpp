// Each strategy's script runs within its own memory: a script that asks for more gets
// "not enough memory" in its own call, gets its memory back once the garbage is gone,
// and other strategies are not touched.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

#include "TempFolder.h"
#include "TestOwner.h"
#include "engine/Strategy.h"

namespace {

constexpr std::size_t SMALL_LIMIT = std::size_t{24} << 20;

// OnTimer(id): id 1..3 are three ways to ask for too much; id 4 takes 8 MB of arrays
// and 4 MB of Lua strings, which fits only when the earlier garbage was given back.
const char* const BOMBS = R"(
function OnTimer(s, id)
  if id == 1 then
    local t = {}
    while true do t[#t + 1] = string.rep('x', 4096) .. #t end
  elseif id == 2 then
    DoubleArray():resize(2147483647)
  elseif id == 3 then
    local keep = {}
    while true do
      local a = IntegerArray()
      a:resize(1000000)
      keep[#keep + 1] = a
    end
  else
    local a = DoubleArray()
    a:resize(1000000)
    a:set(999999, 2.5)
    result = a:get(999999) .. ' ' .. #string.rep('y', 4 << 20)
  end
end
)";

TEST(ScriptMemoryTest, ABombEndsAsTheScriptsOwnMemoryErrorAndOthersCarryOn) {
    TempFolder folder;
    TestOwner owner;
    Strategy hostile(&owner), calm(&owner);
    hostile.memoryLimit = SMALL_LIMIT;
    hostile.scriptPath = folder.Write("Hostile.lua", BOMBS);
    calm.scriptPath = folder.Write("Calm.lua", BOMBS);
    ASSERT_TRUE(hostile.Load());
    ASSERT_TRUE(calm.Load());

    for (int bomb = 1; bomb <= 3; ++bomb) {
        owner.events.clear();
        EXPECT_FALSE(hostile.OnTimer(bomb)) << bomb;
        ASSERT_EQ(owner.events.size(), 1u) << bomb;
        const std::string message = owner.events[0]->message.ToStdString();
        EXPECT_EQ(message.rfind("OnTimer:", 0), 0u) << message;
        EXPECT_NE(message.find("not enough memory"), std::string::npos) << bomb << ": " << message;

        EXPECT_TRUE(hostile.OnTimer(4)) << "after bomb " << bomb;
        EXPECT_TRUE(calm.OnTimer(4)) << "after bomb " << bomb;
    }
    for (Strategy* strategy : {&hostile, &calm}) {
        lua_getglobal(strategy->luaState, "result");
        EXPECT_STREQ(lua_tostring(strategy->luaState, -1), "2.5 4194304");
        lua_pop(strategy->luaState, 1);
    }
}

TEST(ScriptMemoryTest, AScriptThatCannotEvenStartFailsToLoad) {
    TempFolder folder;
    TestOwner owner;
    Strategy strategy(&owner);
    strategy.memoryLimit = 16 << 10;  // less than the standard libraries and the API take
    strategy.scriptPath = folder.Write("Tiny.lua", "x = 1");
    EXPECT_FALSE(strategy.Load());
    EXPECT_EQ(strategy.luaState, nullptr);
    ASSERT_EQ(owner.events.size(), 1u);
    EXPECT_EQ(owner.events[0]->message, "not enough memory");
}

}  // namespace
