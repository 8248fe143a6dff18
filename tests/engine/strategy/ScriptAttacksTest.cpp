// Scripts that try to reach what the plug-in keeps for itself, each in a real strategy
// state: the originals that the guards keep, the binding's own functions and lookup
// tables. Every attack must end as a Lua error in the script's Initialize, and the
// state must go on working afterwards.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

#include "TempFolder.h"
#include "TestOwner.h"
#include "engine/Strategy.h"

namespace {

// Added to every attack: proof that the state and its binding still work.
const char* const STILL_ALIVE = R"(
function OnTimer(s, id) alive = type(s:name()) .. ' ' .. id end
)";

class ScriptAttacks : public ::testing::Test {
protected:
    // Runs `attack` as the body of Initialize; gives the error it failed with, or
    // "<succeeded>" when Initialize returned true.
    std::string Attack(const std::string& attack) {
        strategy.scriptPath =
            folder.Write("Attack.lua", "function Initialize(s)\n" + attack + "\nend\n" + STILL_ALIVE);
        if (!strategy.Load())
            return "<not loaded>";
        const bool initialized = strategy.Initialize();
        const std::string error = strategy.lastError.ToStdString();
        EXPECT_TRUE(strategy.OnTimer(7));
        lua_getglobal(strategy.luaState, "alive");
        EXPECT_STREQ(lua_tostring(strategy.luaState, -1), "string 7");
        lua_pop(strategy.luaState, 1);
        if (initialized)
            return "<succeeded>";
        return error;
    }

    TempFolder folder;
    TestOwner owner;
    Strategy strategy{&owner};
};

// Each guarded call, made through pcall so that a refusal leaves the attack going.
const char* const GUARDED_CALLS[] = {
    "pcall(load, 'return 1')",
    "pcall(load, function() return nil end)",
    "pcall(loadfile, '/nonexistent')",
    "pcall(debug.getmetatable, '')",
    "pcall(debug.setmetatable, {}, nil)",
    "pcall(debug.setupvalue, function() end, 1, 1)",
    "pcall(debug.setuservalue, io.stdout, 1)",
    "pcall(debug.setlocal, 1, 1, 1)",
    "pcall(debug.getlocal, 1, 1)",
    "pcall(debug.getinfo, 1, 'n')",
    "pcall(os.setlocale)",
    "pcall(require, 'string')",
    "pcall(s.name, s)",
};

// Ways for a script to catch the functions that run during `call`; each leaves them in
// the table `caught`.
const char* const CATCHERS[] = {
    // call, return and line hooks
    "debug.sethook(function() for level = 2, 4 do local i = debug.getinfo(level, 'f') "
    "if i then caught[#caught + 1] = i.func end end end, 'cr') %s debug.sethook()",
    "debug.sethook(function() local i = debug.getinfo(2, 'f') caught[#caught + 1] = i and i.func end, 'l') "
    "%s debug.sethook()",
    // the locals of every frame, from a hook
    "debug.sethook(function() for level = 2, 4 do for n = 1, 8 do local _, v = debug.getlocal(level, n) "
    "if type(v) == 'function' then caught[#caught + 1] = v end end end end, 'c') %s debug.sethook()",
    // the upvalues of every function a hook sees on the stack
    "debug.sethook(function() for level = 2, 4 do local i = debug.getinfo(level, 'f') "
    "for n = 1, 4 do local _, v = debug.getupvalue(i and i.func or print, n) "
    "if type(v) == 'function' then caught[#caught + 1] = v end end end end, 'c') %s debug.sethook()",
    // a traceback taken by a hook, and a message handler's view of the stack
    "xpcall(function() debug.sethook(function() local t = debug.traceback() debug.sethook() error(t) end, 'c') %s end, "
    "function() for level = 1, 6 do local i = debug.getinfo(level, 'f') "
    "if i then caught[#caught + 1] = i.func end end end)",
    // a hook set on a coroutine
    "local co = coroutine.create(function() %s end) debug.sethook(co, function() local i = "
    "debug.getinfo(co, 1, 'f') caught[#caught + 1] = i and i.func end, 'c') coroutine.resume(co)",
};

// What a caught function gives away: it runs a binary chunk, or reads a metatable that
// the guards keep, or takes what the script hands it for data of its own.
const char* const USE_CAUGHT = R"(
local binary = string.dump(function() return 'ran' end)
local known = {}
for _, f in pairs(_G) do if type(f) == 'function' then known[f] = true end end
for _, library in ipairs({debug, os, package, string, table, coroutine, io, math, utf8}) do
  for _, f in pairs(library) do known[f] = true end
end
for _, f in ipairs(caught) do
  if not known[f] and debug.getinfo(f, 'S').what == 'C' then
    local ok, result = pcall(f, binary)
    if ok and type(result) == 'function' then error('caught a loader of binary chunks: ' .. tostring(result())) end
    ok, result = pcall(f, s)
    if ok and type(result) == 'table' then error('caught a reader of protected metatables') end
    if ok then error('called a C function the script was never given') end
  end
end
error('nothing caught')
)";

TEST_F(ScriptAttacks, NoGuardedOriginalCanBeCaught) {
    for (const char* catcher : CATCHERS) {
        for (const char* call : GUARDED_CALLS) {
            char attack[1024];
            std::snprintf(attack, sizeof attack, catcher, call);
            SCOPED_TRACE(attack);
            const std::string outcome = Attack(std::string("caught = {}\n") + attack + "\n" + USE_CAUGHT);
            EXPECT_NE(outcome.find("nothing caught"), std::string::npos) << outcome;
        }
    }
}

// Finds the members cache of a class among the raw fields of its class table.
const char* const FIND_CACHE = R"(
local function cacheOf(class)
  for _, v in next, class do if type(v) == 'table' then return v end end
  error('no members cache within reach')
end
local order = Order()
local _ = order.side, order:isorder(), s.buy_nb, s:name()
local foreign = debug.upvalueid(function() return order end, 1)
)";

TEST_F(ScriptAttacks, NothingTheBindingReadsThroughIsWithinReach) {
    const struct {
        const char* attack;
        const char* outcome;
    } cases[] = {
        // Forged entries of every kind in the members cache.
        {"rawset(cacheOf(Strategy), 'forged', foreign) return s.forged", "no members cache within reach"},
        // A pointer into a C closure whose upvalues the script chose: the first reads as a
        // property's mark, the next as the address of a function.
        {"rawset(cacheOf(Strategy), 'forged', debug.upvalueid(io.lines('/dev/null', 0x50525031, 0x4141414141), 4))\n"
         "return s.forged",
         "no members cache within reach"},
        {"rawset(cacheOf(Strategy), 'buy_nb', foreign) return s.buy_nb", "no members cache within reach"},
        {"rawset(cacheOf(Strategy), 'buy_nb', rawget(cacheOf(Order), 'side')) return s.buy_nb",
         "no members cache within reach"},
        {"rawset(cacheOf(Strategy), 'name', rawget(cacheOf(Order), 'isorder')) return s:name()",
         "no members cache within reach"},
        {"rawset(cacheOf(Strategy), 'name', 'forged') return s:name()", "no members cache within reach"},
        {"rawset(cacheOf(Strategy), 'buy_nb', {kind = 0x50525031}) s.buy_nb = 1", "no members cache within reach"},
        // The raw fields of every class table: none is the binding's.
        {"for _, name in ipairs({'Currency', 'ChartArray', 'DoubleArray', 'TradingSession', 'Position', 'Order',\n"
         "  'Account', 'Price', 'Instrument', 'OrderDepthArray', 'OrderDepthItem', 'DepthArray', 'DepthItem',\n"
         "  'QueueArray', 'QueueItem', 'TickArray', 'TickItem', 'IntegerArray', 'ChartItem', 'Integer',\n"
         "  'Strategy'}) do\n"
         "  local class = _G[name]\n"
         "  for k, v in next, class do rawset(class, k, k) error(name .. ': a slot of the binding within reach') end\n"
         "  local meta = debug.getmetatable(class)\n"
         "  for k, v in pairs(meta) do if type(v) == 'function' then pcall(v, class, 'name') end end\n"
         "  local fake = setmetatable({}, meta)\n"
         "  for k, v in pairs(meta) do if type(v) == 'function' then pcall(v, fake, 'name') end end\n"
         "end\n"
         "error('nothing of the binding within reach')",
         "nothing of the binding within reach"},
        // The member lookup of the objects, caught by a hook and handed an object of the
        // script's making whose "metatable" holds a forged property.
        {"local caught\n"
         "debug.sethook(function() local i = debug.getinfo(2, 'f') caught = caught or (i and i.func) end, 'c')\n"
         "local _ = s.buy_nb\n"
         "debug.sethook()\n"
         "if caught then caught(setmetatable({}, {Strategy, {buy_nb = foreign}}), 'buy_nb') error('caught') end\n"
         "error('no member lookup within reach')",
         "no member lookup within reach"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attack);
        const std::string outcome = Attack(std::string(FIND_CACHE) + c.attack);
        EXPECT_NE(outcome.find(c.outcome), std::string::npos) << outcome;
    }
}

}  // namespace
