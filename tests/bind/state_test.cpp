// The prepared state: exactly the ten standard libraries, the globals
// `class`, `property` and `super`, one global per registered class.
#include <set>
#include <string>

#include "lua_fixture.h"
#include "toys.h"

namespace {

// Collects the string keys of the global table; keys of any other type are skipped.
std::set<std::string> globalNames(lua_State* L) {
    std::set<std::string> names;
    lua_pushglobaltable(L);
    lua_pushnil(L);
    // lua_next leaves the key at -2 and the value on top, and popping the value leaves the key for
    // the next call. The type check matters too: lua_tostring on a number key would turn it into a
    // string in place and break the traversal.
    while (lua_next(L, -2) != 0) {
        lua_pop(L, 1);
        if (lua_type(L, -1) == LUA_TSTRING) names.insert(lua_tostring(L, -1));
    }
    // Pops the global table, leaving the stack as it was.
    lua_pop(L, 1);
    return names;
}

using PreparedState = LuaTest;

// Each library must be a global table and also the very table that package.loaded holds under its
// name; bit32 must be neither.
TEST_F(PreparedState, OpensTheTenLibrariesAndNotBit32) {
    for (const char* library : {"_G", "package", "coroutine", "table", "io", "os", "string", "math", "utf8", "debug"}) {
        EXPECT_EQ(eval(std::string("type(") + library + ")"), "string table") << library;
        EXPECT_EQ(eval(std::string("package.loaded['") + library + "'] == " + library), "boolean true") << library;
    }
    EXPECT_EQ(eval("bit32"), "nil nil");
    EXPECT_EQ(eval("package.loaded.bit32"), "nil nil");
}

TEST_F(PreparedState, GlobalsAreTheLibrariesAndTheClassHelpers) {
    const std::set<std::string> expected = {
        "_G", "_VERSION", "assert", "collectgarbage", "dofile", "error", "getmetatable", "ipairs", "load",
        "loadfile", "next", "pairs", "pcall", "print", "rawequal", "rawget", "rawlen", "rawset", "require",
        "select", "setmetatable", "tonumber", "tostring", "type", "xpcall", "package", "coroutine", "table", "io",
        "os", "string", "math", "utf8", "debug", "class", "property", "super",
    };
    // Set equality fails on a missing name just as it does on an extra one.
    EXPECT_EQ(globalNames(L), expected);
}

TEST_F(PreparedState, RegisteringAClassAddsOneGlobal) {
    std::set<std::string> before = globalNames(L);
    bind::Class<Widget>(L, "Widget").constructor().property("value", &Widget::value);
    before.insert("Widget");
    EXPECT_EQ(globalNames(L), before);
    // An empty stack shows that registration leaves none of its working values behind.
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(PreparedState, RegistrationRunsInsideAProtectedCall) {
    auto registerAll = [](lua_State* state) -> int {
        registerToys(state);
        return 0;
    };
    // The function returns 0, so it leaves no results, and what it registers inside the protected
    // call must still be usable afterwards.
    ASSERT_EQ(bind::runProtected(L, registerAll), LUA_OK);
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(eval("Gadget().count"), "integer 7");
}

// The setter stores factor with rawset, which bypasses metamethods; the '%-' in the find pattern
// escapes the hyphen, which Lua patterns otherwise treat as a repetition.
TEST_F(PreparedState, ScriptClassesWithPropertiesAndInheritance) {
    EXPECT_EQ(run("class 'Point'\n"
                  "function Point:__init(x, y) self.x = x; self.y = y end\n"
                  "function Point:sum() return self.x + self.y end\n"
                  "Point.double = property(function(self) return 2 * self:sum() end)\n"
                  "Point.scaled = property(function(self) return self.factor end, function(self, v) rawset(self, 'factor', v) end)\n"
                  "class 'Point3' (Point)\n"
                  "function Point3:__init(x, y, z) super(x, y); self.z = z end\n"
                  "function Point3:sum() return Point.sum(self) + self.z end\n"
                  "local p = Point3(1, 2, 3)\n"
                  "assert(p.x == 1 and p.z == 3 and p:sum() == 6 and p.double == 12)\n"
                  "p.scaled = 5; assert(p.scaled == 5)\n"
                  "local ok, message = pcall(function() p.double = 1 end)\n"
                  "assert(not ok and message:find(\"property 'double' is read%-only\"))\n"
                  "assert(Point(4, 5):sum() == 9)\n"
                  "assert(not pcall(super))"),
              "");
}

TEST_F(PreparedState, SuperIsRestoredWhenAConstructorFails) {
    EXPECT_EQ(run("class 'Base'\n"
                  "function Base:__init() error('base failed') end\n"
                  "class 'Derived' (Base)\n"
                  "function Derived:__init() super() end\n"
                  "local before = super\n"
                  "assert(not pcall(Derived))\n"
                  "assert(super == before)"),
              "");
}

}  // namespace
