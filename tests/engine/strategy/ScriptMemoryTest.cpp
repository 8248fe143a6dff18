// Each strategy's script runs within its own memory: a script that asks for more gets
// "not enough memory" in its own call, gets its memory back once the garbage is gone,
// and other strategies are not touched.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

#include "TempFolder.h"
#include "TestOwner.h"
#include "engine/Strategy.h"
#include "engine/arrays/ScriptMemory.h"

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

TEST(ScriptMemoryTest, EventsThePanelKeepsForAScriptCountAgainstItsLimit) {
    // Each event of 100 kB text; 1,000 of them are far more than the limit allows.
    const char* const LOGGER = R"(
function OnTimer(s, id)
  local text = string.rep('e', 100000)
  for i = 1, id do s:logEvent(0, text) end
end
)";
    TempFolder folder;
    TestOwner owner;
    Strategy hostile(&owner), calm(&owner);
    hostile.memoryLimit = SMALL_LIMIT;
    hostile.scriptPath = folder.Write("Hostile.lua", LOGGER);
    calm.scriptPath = folder.Write("Calm.lua", LOGGER);
    ASSERT_TRUE(hostile.Load());
    ASSERT_TRUE(calm.Load());

    EXPECT_FALSE(hostile.OnTimer(1000));
    ASSERT_GE(owner.events.size(), 2u);
    EXPECT_LT(owner.events.size() - 1, SMALL_LIMIT / 100000);
    const std::string failure = owner.events.back()->message.ToStdString();
    EXPECT_EQ(failure.rfind("OnTimer:", 0), 0u) << failure;
    EXPECT_NE(failure.find("not enough memory"), std::string::npos) << failure;
    // What was recorded before stays whole.
    for (std::size_t i = 0; i + 1 < owner.events.size(); ++i) {
        EXPECT_EQ(owner.events[i]->strategy, &hostile);
        EXPECT_EQ(owner.events[i]->message.length(), 100000u) << i;
    }

    owner.events.clear();
    EXPECT_TRUE(calm.OnTimer(3));
    EXPECT_EQ(owner.events.size(), 3u);
    // A new run starts with the whole of its memory.
    ASSERT_TRUE(hostile.Load());
    owner.events.clear();
    EXPECT_TRUE(hostile.OnTimer(3));
    EXPECT_EQ(owner.events.size(), 3u);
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

// Small objects churned well past the state's pool of small blocks, strings and tables
// grown from small blocks to large ones and shrunk back: the script's values stay whole,
// and the memory counted against the script is always what Lua itself counts.
const char* const CHURN = R"(
local kept = {}
for i = 1, 60000 do kept[i] = {i, tostring(i)} end            -- more than the pool holds
local grown = ''
for i = 1, 700 do grown = grown .. string.char(65 + i % 26) end  -- small blocks to large
local t = {}
for i = 1, 100 do t[i] = i * i end
for i = 100, 3, -1 do t[i] = nil end
collectgarbage()                                               -- the array shrinks back
local sum = 0
for i = 1, #kept, 997 do sum = sum + kept[i][1] + #kept[i][2] end
kept = nil
return sum, #grown, grown:sub(1, 3) .. grown:sub(-3), t[1] + t[2]
)";

TEST(ScriptMemoryTest, ItsCountIsLuasOwnWhereverTheBlocksLie) {
    ScriptMemory memory(SMALL_LIMIT);
    lua_State* L = lua_newstate(&ScriptMemory::Allocate, &memory);
    ASSERT_NE(L, nullptr);
    luaL_openlibs(L);
    const auto luaCount = [L] {
        return std::size_t(lua_gc(L, LUA_GCCOUNT, 0)) * 1024 + std::size_t(lua_gc(L, LUA_GCCOUNTB, 0));
    };
    EXPECT_EQ(memory.Used(), luaCount());

    ASSERT_EQ(luaL_loadstring(L, CHURN), LUA_OK);
    ASSERT_EQ(lua_pcall(L, 0, 4, 0), LUA_OK) << lua_tostring(L, -1);
    EXPECT_EQ(lua_tointeger(L, 1), 1824861);
    EXPECT_EQ(lua_tointeger(L, 2), 700);
    EXPECT_STREQ(lua_tostring(L, 3), "BCDWXY");
    EXPECT_EQ(lua_tointeger(L, 4), 5);
    EXPECT_EQ(memory.Used(), luaCount());

    lua_settop(L, 0);
    const std::size_t before = memory.Used();
    lua_gc(L, LUA_GCCOLLECT, 0);
    EXPECT_LT(memory.Used(), before / 4);  // the churned objects went back
    EXPECT_EQ(memory.Used(), luaCount());
    lua_close(L);
    EXPECT_EQ(memory.Used(), 0u);
}

}  // namespace
