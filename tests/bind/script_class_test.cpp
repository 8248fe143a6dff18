// Classes that scripts make with `class`, `property` and `super`: their
// errors and where they point, inheritance over several levels, collection
// of dropped classes, and what the class system costs a state that never
// uses it.
#include <memory>
#include <string>

#include "lua_fixture.h"

namespace {

using ScriptClasses = LuaTest;

// Runs `code` as a chunk named "chunk", so positions read "chunk:<line>:".
std::string runChunk(lua_State* L, const std::string& code) {
    // The '=' prefix makes Lua use the name exactly as given in messages, and mode 't' accepts
    // only source text. A failure at either step leaves its error value on top of the stack, which
    // is read and then popped so the stack ends where it began.
    std::string error;
    if (luaL_loadbufferx(L, code.data(), code.size(), "=chunk", "t") != LUA_OK ||
        lua_pcall(L, 0, 0, 0) != LUA_OK) {
        const char* text = lua_tostring(L, -1);
        // lua_tostring gives null for an error value that is neither a string nor a number, such
        // as a table raised by error({...}); the placeholder keeps the result a usable string.
        error = text != nullptr ? text : "(error value without text)";
        lua_pop(L, 1);
    }
    return error;
}

// One case: a chunk's source and the exact message it must raise, position prefix included.
struct ErrorCase {
    const char* code;
    const char* error;
};

// Each chunk puts its fault on a known line, so the 'chunk:N:' prefix shows that the message
// blames the script line that caused it; the last two cases show that a class deriving from itself
// is refused, whether written directly or through the function that class 'A' returns.
TEST_F(ScriptClasses, ErrorsPointAtTheScriptLineThatCausedThem) {
    const ErrorCase cases[] = {
        {"\n\nclass(5)", "chunk:3: class: the name must be a string"},
        {"class 'A'\n\nclass 'B' (5)", "chunk:3: class: the base of 'B' must be a class"},
        {"class 'A'\n\nclass 'B' ({})", "chunk:3: class: the base of 'B' must be a class"},
        {"class 'A'\n\nclass 'B' ()", "chunk:3: class: the base of 'B' must be a class"},
        {"\nproperty(5)", "chunk:2: property: the getter must be a function"},
        {"\nproperty(print, 5)", "chunk:2: property: the setter must be a function"},
        {"\n\nsuper()", "chunk:3: super can only be called inside the __init of a derived class"},
        {"class 'A'\nclass 'B' (A)\nfunction B:__init() super() end\nB()\nsuper(1)",
         "chunk:5: super can only be called inside the __init of a derived class"},
        {"class 'A'\nfunction A:__init()\n  super()\nend\nA()", "chunk:3: super: class 'A' has no base class"},
        {"class 'A'\nA.x = property(function() return 1 end)\nlocal a = A()\n\na.x = 2",
         "chunk:5: property 'x' is read-only"},
        {"class 'A'\nA[1] = property(function() return 1 end)\nclass 'B' (A)\nlocal b = B()\nb[1] = 2",
         "chunk:5: property '1' is read-only"},
        {"class 'A'\nA.x = property(function()\n  error('no value')\nend)\nlocal y = A().x",
         "chunk:3: no value"},
        {"class 'A'\nA.x = property(print, function()\n  error('bad value')\nend)\nA().x = 1",
         "chunk:3: bad value"},
        // An __init's error goes through every constructor above it unchanged.
        {"class 'A'\nfunction A:__init()\n  error('failed here')\nend\nclass 'B' (A)\n"
         "function B:__init() super() end\nB()",
         "chunk:3: failed here"},
        {"class 'A' (A)", "chunk:1: class: 'A' cannot derive from itself"},
        {"local setBase = class 'A'\nclass 'B' (A)\nsetBase(B)", "chunk:3: class: 'A' cannot derive from itself"},
    };
    for (const ErrorCase& c : cases) {
        EXPECT_EQ(runChunk(L, c.code), c.error) << c.code;
        // A failing chunk must leave nothing behind on the stack, and that includes runChunk's
        // error path.
        EXPECT_EQ(lua_gettop(L), 0) << c.code;
    }
}

// A table raised inside A's __init must reach pcall through B's super() call still as a table with
// its fields, not turned into text.
TEST_F(ScriptClasses, ErrorValuesOfConstructorsAreKeptAsTheyAre) {
    EXPECT_EQ(run("class 'A'\n"
                  "function A:__init() error({code = 7}) end\n"
                  "class 'B' (A)\n"
                  "function B:__init() super() end\n"
                  "local ok, e = pcall(B)\n"
                  "assert(not ok and type(e) == 'table' and e.code == 7)"),
              "");
}

// Each __init records its class on entry, before calling super, so 'CBA' shows the order of the
// chain; the last line checks that super is left as it was once every constructor has returned.
TEST_F(ScriptClasses, EachInitOfAThreeLevelHierarchyCallsItsBase) {
    EXPECT_EQ(run("local calls, before = {}, super\n"
                  "class 'A'\n"
                  "function A:__init(x) calls[#calls + 1] = 'A'; self.a = x end\n"
                  "function A:describe() return self.a .. self.b .. self.c end\n"
                  "A.first = property(function(self) return self.a end)\n"
                  "class 'B' (A)\n"
                  "function B:__init(x, y) calls[#calls + 1] = 'B'; super(x); self.b = y end\n"
                  "class 'C' (B)\n"
                  "function C:__init(x, y, z) calls[#calls + 1] = 'C'; super(x, y); self.c = z end\n"
                  "local c = C('x', 'y', 'z')\n"
                  "assert(table.concat(calls) == 'CBA', table.concat(calls))\n"
                  "assert(c:describe() == 'xyz' and c.first == 'x')\n"
                  "assert(C.describe == A.describe and getmetatable(C.first) == getmetatable(A.first))\n"
                  "assert(rawget(C, 'describe') == nil)\n"
                  // D has no __init: C's runs, and its super still reaches B.
                  "class 'D' (C)\n"
                  "calls = {}\n"
                  "local d = D(1, 2, 3)\n"
                  "assert(table.concat(calls) == 'CBA' and d:describe() == '123')\n"
                  "assert(super == before)"),
              "");
}

TEST_F(ScriptClasses, AClassPrintsAsItsName) {
    ASSERT_EQ(run("class 'Point'"), "");
    EXPECT_EQ(eval("tostring(Point)"), "string class Point");
    EXPECT_EQ(eval("type(Point)"), "string table");
}

// The weak-keyed table holds the classes and an instance without keeping them alive; after two
// full collections it must be empty, so nothing left in the state still refers to them.
TEST_F(ScriptClasses, DroppedClassesAndTheirInstancesAreCollected) {
    EXPECT_EQ(run("local weak = setmetatable({}, {__mode = 'k'})\n"
                  "local function make()\n"
                  "  class 'Temporary'\n"
                  "  function Temporary:__init() self.v = 1 end\n"
                  "  Temporary.p = property(function(self) return self.v end)\n"
                  "  class 'Derived' (Temporary)\n"
                  "  function Derived:__init() super() end\n"
                  "  weak[Temporary] = true; weak[Derived] = true; weak[Derived()] = true\n"
                  "  Temporary, Derived = nil, nil\n"
                  "end\n"
                  "make()\n"
                  "collectgarbage(); collectgarbage()\n"
                  "assert(next(weak) == nil)"),
              "");
}

TEST_F(ScriptClasses, AnInstanceKeepsItsClassWorkingAfterTheGlobalIsDropped) {
    EXPECT_EQ(run("local function make()\n"
                  "  class 'Base'\n"
                  "  function Base:__init(v) self.v = v end\n"
                  "  function Base:value() return self.v end\n"
                  "  Base.twice = property(function(self) return 2 * self.v end)\n"
                  "  class 'Kept' (Base)\n"
                  "  function Kept:__init(v) super(v + 1) end\n"
                  "  local kept = Kept(1)\n"
                  "  Base, Kept = nil, nil\n"
                  "  return kept\n"
                  "end\n"
                  "instance = make()\n"
                  "collectgarbage(); collectgarbage()"),
              "");
    // Kept(1) called super(1 + 1), so v is 2 and the twice property gives 2 * 2 = 4, found through
    // Base even though both class globals were dropped.
    EXPECT_EQ(eval("instance.twice"), "integer 4");
    EXPECT_EQ(eval("instance:value()"), "integer 2");
}

// Endless calls itself from its own __init until Lua's stack limit raises an error; pcall catches
// it, and super must have been put back so that a later derived class still constructs.
TEST_F(ScriptClasses, AnEndlesslyRecursiveConstructorFailsAndRestoresSuper) {
    EXPECT_EQ(run("local before = super\n"
                  "class 'Endless'\n"
                  "function Endless:__init() Endless() end\n"
                  "assert(not pcall(Endless))\n"
                  "assert(super == before)\n"
                  "class 'Fine' (Endless)\n"
                  "function Fine:__init() end\n"
                  "assert(Fine())"),
              "");
}

// debug.setmetatable on a number sets the metatable shared by every number in the state, so it is
// removed again right after the assignment to n.x has been tried.
TEST_F(ScriptClasses, TheInstanceMetatableOnAValueThatIsNotATableRaisesAnError) {
    EXPECT_EQ(run("class 'A'\n"
                  "debug.setmetatable(0, getmetatable(A()))\n"
                  "local ok, message = pcall(function() local n = 5; n.x = 1 end)\n"
                  "debug.setmetatable(0, nil)\n"
                  "assert(not ok and message:find('table expected'), message)"),
              "");
}

using StatePointer = std::unique_ptr<lua_State, decltype(&lua_close)>;

// LUA_GCCOUNT reports whole kilobytes and LUA_GCCOUNTB the remaining bytes; a full collection
// first keeps unreachable garbage out of the total.
int heapBytes(lua_State* L) {
    lua_gc(L, LUA_GCCOLLECT, 0);
    return lua_gc(L, LUA_GCCOUNT, 0) * 1024 + lua_gc(L, LUA_GCCOUNTB, 0);
}

// Both states open the same standard libraries, so the difference in their heap sizes is what
// bind::open adds.
TEST(ScriptClassesCost, APreparedStateHoldsAlmostNothingMoreThanABareOne) {
    StatePointer bare(luaL_newstate(), &lua_close);
    StatePointer prepared(luaL_newstate(), &lua_close);
    ASSERT_TRUE(bare && prepared);
    ASSERT_EQ(bind::openStandardLibraries(bare.get()), LUA_OK);
    ASSERT_EQ(bind::openStandardLibraries(prepared.get()), LUA_OK);
    ASSERT_EQ(bind::open(prepared.get()), LUA_OK);
    EXPECT_LT(heapBytes(prepared.get()) - heapBytes(bare.get()), 1024);
}

}  // namespace
