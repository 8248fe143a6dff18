// A strategy's Lua is the standard Lua 5.3 of the installed library, but for what is
// refused on purpose: binary chunks, C libraries, os.exit, locale changes, the
// registry, and the functions and stack slots of C frames. Each chunk here runs in a strategy's state and in a plain state with all
// the standard libraries, and must end the same way, with the same messages.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

#include "TempFolder.h"
#include "TestOwner.h"
#include "engine/Strategy.h"

namespace {

// How a chunk named "case" ended: "error: <message>", or its results joined by " | ".
std::string Outcome(lua_State* L, const std::string& code) {
    const int top = lua_gettop(L);
    std::string outcome;
    if (luaL_loadbuffer(L, code.data(), code.size(), "=case") != LUA_OK ||
        lua_pcall(L, 0, LUA_MULTRET, 0) != LUA_OK) {
        outcome = std::string("error: ") + luaL_tolstring(L, -1, nullptr);
    } else {
        for (int i = top + 1, last = lua_gettop(L); i <= last; ++i) {
            if (i > top + 1) outcome += " | ";
            outcome += luaL_tolstring(L, i, nullptr);
            lua_pop(L, 1);
        }
    }
    lua_settop(L, top);
    return outcome;
}

class StandardLuaTest : public ::testing::Test {
protected:
    void SetUp() override {
        strategy.scriptPath = folder.Write("Plain.lua", "");
        ASSERT_TRUE(strategy.Load());
        stock = luaL_newstate();
        luaL_openlibs(stock);
    }
    void TearDown() override { lua_close(stock); }

    TempFolder folder;
    TestOwner owner;
    Strategy strategy{&owner};
    lua_State* stock = nullptr;
};

TEST_F(StandardLuaTest, GuardedFunctionsEndAsStockLuaDoes) {
    const std::string yielding = folder.Write("Yielding.lua", "local got = coroutine.yield('paused') return got .. '!'");
    const std::string cases[] = {
        // Argument errors carry the script's position and the function's name.
        "return load()",
        "return load('return 1', 'c', {})",
        "return select(2, pcall(load))",
        "return loadfile({})",
        "return dofile({})",
        "return debug.setupvalue()",
        "return debug.setuservalue()",
        "return debug.setmetatable()",
        "return debug.setmetatable({}, 1)",
        "return debug.getmetatable()",
        "return debug.setlocal()",
        "return debug.setlocal(1)",
        "return debug.setlocal(1, 'x')",
        "return os.setlocale({})",
        "return os.setlocale(nil, 'colour')",
        // The modes of load and loadfile.
        "return load('return 1', 'c', 'b')",
        "return load('return 1', 'c', 'q')",
        "return load('return 1', 'c', '')",
        "return load('return 1', 'c', 'tb')()",
        "return loadfile('" + yielding + "', 'b')",
        "return load(function() return {} end)",
        "local parts = {'return ', '4', '2'} return load(function() return table.remove(parts, 1) end)()",
        "return load(function() error('from the reader') end)",
        "return load(12)",
        "return pcall(load('return x', 'c', 't', nil))",
        "return load('return x', 'c', 't', {x = 3})()",
        "return load('return ...', nil, nil)(5, 6)",
        "return type(load('return', '=named', 'bt', {}))",
        "return load('syntax error here', '=named')",
        "return load(function() return 'x = ' end, 'pieces', 'b')",
        "return loadfile('/nonexistent/file.lua')",
        "return loadfile('" + yielding + "', 'x')",
        "return loadfile('" + yielding + "', 't', {coroutine = {yield = function() return 'env' end}})()",
        // The debug library on Lua frames.
        "local a = 1 return debug.getlocal(1, 1)",
        "return (function(x) return debug.getlocal(1, 1) end)(7)",
        "return debug.getlocal(print, 1), debug.getlocal(function(p, q) end, 2)",
        "return debug.getlocal(50, 1)",
        "local f = function() return debug.getinfo(1, 'f').func end return f() == f",
        "return debug.getinfo(1, 'Sl').currentline, debug.getinfo(print).what, debug.getinfo(50)",
        "return type(debug.getinfo(1, '>')), debug.getinfo(1, 'q')",
        // Levels of setlocal, on this thread and on a coroutine.
        "return debug.setlocal(-1, 1, 1)",
        "return debug.setlocal(4294967295, 1, 1)",
        "return debug.setlocal(math.maxinteger, 1, 1)",
        "return debug.setlocal(100, 1, 1)",
        "local x = 1 local name = debug.setlocal(1, 1, 5) return name, x",
        "return (function() local y = 0 local name = debug.setlocal(1, 1, 'v') return name, y end)()",
        "local co = coroutine.create(function() local z = 1 coroutine.yield() return z end)\n"
        "coroutine.resume(co) local name = debug.setlocal(co, 1, 1, 9) return name, select(2, coroutine.resume(co))",
        "local co = coroutine.create(function() end) return debug.setlocal(co, 0, 1, 1)",
        // What Lua code owns stays open.
        "return type(debug.getmetatable(io.stdout)), debug.getmetatable('').__index == string",
        "local f = function() end return debug.setuservalue(f, 1) == f",
        // dofile runs its chunk where it can yield.
        "local co = coroutine.wrap(function() return dofile('" + yielding + "') end) return co(), co('resumed')",
    };
    for (const std::string& code : cases) {
        EXPECT_EQ(Outcome(strategy.luaState, code), Outcome(stock, code)) << code;
    }
}

TEST_F(StandardLuaTest, WhatIsRefusedOnPurposeSaysSo) {
    const std::string module = folder.Write("lib/base.so", "not a library");
    const struct {
        std::string code;
        std::string outcome;
    } cases[] = {
        {"return load(string.dump(function() end))", "nil | attempt to load a binary chunk (mode is 't')"},
        {"return load(string.dump(function() end), 'c', 'bt')", "nil | attempt to load a binary chunk (mode is 't')"},
        {"return package.loadlib('liblua5.3.so.0', 'luaopen_os')",
         "error: case:1: package.loadlib: scripts cannot load C libraries"},
        {"return debug.getregistry()", "error: case:1: debug.getregistry: the registry belongs to C code"},
        // Stock Lua wraps such levels onto level 1 and 0.
        {"return debug.setlocal(4294967297, 1, 1)", "error: case:1: bad argument #1 to 'setlocal' (level out of range)"},
        {"return debug.setlocal(math.mininteger, 1, 1)",
         "error: case:1: bad argument #1 to 'setlocal' (level out of range)"},
        // Level 0 is setlocal itself, a C function.
        {"return debug.setlocal(0, 1, 1)", "error: case:1: debug.setlocal: the locals of a C function cannot be changed"},
        {"return #package.searchers, package.searchers[3], package.searchers[4]", "2 | nil | nil"},
        // C frames keep their function and stack slots to C code.
        {"return debug.getinfo(0, 'f').func, debug.getinfo(0, 'S').what", "nil | C"},
        {"return debug.getlocal(0, 1)", "nil"},
        {"return select(2, pcall(function() return debug.getinfo(2, 'f').func, debug.getlocal(2, 1) end))", "nil | nil"},
    };
    for (const auto& c : cases) EXPECT_EQ(Outcome(strategy.luaState, c.code), c.outcome) << c.code;

    // require follows the strategy folders, package.path and the preloads only:
    // package.cpath is never read.
    const std::string viaRequire =
        Outcome(strategy.luaState, "package.cpath = '" + folder.path + "/lib/?.so' return require('base')");
    EXPECT_NE(viaRequire.find("module 'base' not found"), std::string::npos) << viaRequire;
    EXPECT_EQ(viaRequire.find(module), std::string::npos) << viaRequire;
    EXPECT_EQ(Outcome(strategy.luaState, "package.preload.m = function(name) return name .. '!' end "
                                         "return require('m')"),
              "m!");
}

}  // namespace
