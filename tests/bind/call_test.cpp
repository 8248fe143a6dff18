// Calling script functions from C++: look-up, arguments, protected call, the
// full collection after it, and errors left on the stack for the caller.
#include <string>

#include "lua_fixture.h"
#include "toys.h"

namespace {

// Resets the lifetime counts so each test's constructed and destroyed numbers start at zero, then
// registers the toy classes on the fresh state.
class Calls : public LuaTest {
protected:
    void SetUp() override {
        LuaTest::SetUp();
        LifeCount::reset();
        registerToys(L);
    }

    // lua_tostring yields null for values that are neither strings nor numbers, such as a table
    // error object.
    std::string popText() {
        const char* text = lua_tostring(L, -1);
        std::string result = text != nullptr ? text : "(no text)";
        lua_pop(L, 1);
        return result;
    }
};

TEST_F(Calls, MissingOrNonFunctionGlobalIsNotCalled) {
    ASSERT_EQ(run("NotAFunction = 5; CallableTable = setmetatable({}, { __call = function() called = true end })"), "");
    // Only real functions are called. A missing global, a number and a table with __call all give
    // NotAFunction and leave the stack empty.
    for (const char* name : {"Missing", "NotAFunction", "CallableTable"}) {
        EXPECT_EQ(bind::callGlobal(L, {name}), bind::CallStatus::NotAFunction) << name;
        EXPECT_EQ(lua_gettop(L), 0) << name;
    }
    EXPECT_EQ(eval("called"), "nil nil");
}

TEST_F(Calls, ArgumentsArriveAsLentReferencesIntegersAndBooleans) {
    Gadget gadget;
    ASSERT_EQ(run("function OnData(g, none, n, flag, byte, x)\n"
                  "  seen = table.concat({ g.count, tostring(none), math.type(n), n, tostring(flag), byte, math.type(x) }, ' ')\n"
                  "  g.count = 99\n"
                  "end"),
              "");
    const signed char byte = -7;
    // The lent Gadget pointer arrives as userdata the script can write through (count becomes 99).
    // The null Gadget pointer arrives as nil, the signed char as integer -7 and 2.5 as a float.
    EXPECT_EQ(bind::callGlobal(L, {"OnData"}, &gadget, static_cast<Gadget*>(nullptr), 12, true, byte, 2.5),
              bind::CallStatus::Called);
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(eval("seen"), "string 7 nil integer 12 true -7 float");
    EXPECT_EQ(gadget.count, 99);
    closeState();
    // No destruction after closing shows the state never owned the lent gadget.
    EXPECT_EQ(LifeCount::destroyed, 0);
}

TEST_F(Calls, BooleanResultIsReadFromTheStack) {
    ASSERT_EQ(run("function Yes() return true end; function Nothing() end; function Number() return 1 end"), "");
    bool value = false;
    // The second field keeps one result on the stack for the caller to read and pop.
    ASSERT_EQ(bind::callGlobal(L, {"Yes", 1}), bind::CallStatus::Called);
    EXPECT_TRUE(bind::readBoolean(L, -1, value));
    EXPECT_TRUE(value);
    lua_pop(L, 1);
    for (const char* name : {"Nothing", "Number"}) {
        // No return and a number both leave a slot that readBoolean refuses, since it applies no
        // truthiness.
        ASSERT_EQ(bind::callGlobal(L, {name, 1}), bind::CallStatus::Called);
        EXPECT_FALSE(bind::readBoolean(L, -1, value)) << name;
        lua_pop(L, 1);
    }
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(Calls, LuaErrorIsLeftOnTopForTheCaller) {
    ASSERT_EQ(run("function Broken() error('went wrong') end\n"
                  "function Thrower() Gadget():pick(true) end\n"
                  "function TableError() error({}) end"),
              "");
    lua_pushinteger(L, 1);  // something of the caller's, which must stay
    // Each failure leaves its error object above the caller's value: a located string, the
    // binding's overload message, and a table kept as a table.
    EXPECT_EQ(bind::callGlobal(L, {"Broken"}), bind::CallStatus::Failed);
    ASSERT_EQ(lua_gettop(L), 2);
    EXPECT_EQ(popText(), "[string \"function Broken() error('went wrong') end...\"]:1: went wrong");
    EXPECT_EQ(bind::callGlobal(L, {"Thrower"}), bind::CallStatus::Failed);
    ASSERT_EQ(lua_gettop(L), 2);
    EXPECT_EQ(popText().rfind("No matching overload found, candidates:\n", 0), 0u);
    EXPECT_EQ(bind::callGlobal(L, {"TableError"}), bind::CallStatus::Failed);
    ASSERT_EQ(lua_gettop(L), 2);
    EXPECT_EQ(lua_type(L, -1), LUA_TTABLE);
    lua_pop(L, 1);
    EXPECT_EQ(lua_tointeger(L, 1), 1);
}

TEST_F(Calls, FullCollectionRunsInsideTheSameCall) {
    ASSERT_EQ(run("function MakeGarbage() local g = Gadget() end"), "");
    // The full collection after the call destroys the unreferenced local Gadget before callGlobal
    // returns, giving 1 constructed and 1 destroyed.
    ASSERT_EQ(bind::callGlobal(L, {"MakeGarbage"}), bind::CallStatus::Called);
    EXPECT_EQ(LifeCount::constructed, 1);
    EXPECT_EQ(LifeCount::destroyed, 1);
}

TEST_F(Calls, RaisingFinalizerDuringTheCollectionIsAFailureNotAnAbort) {
    ASSERT_EQ(run("function LeaveBadGarbage() setmetatable({}, { __gc = function() error('gc boom') end }) end"), "");
    EXPECT_EQ(bind::callGlobal(L, {"LeaveBadGarbage"}), bind::CallStatus::Failed);
    ASSERT_EQ(lua_gettop(L), 1);
    EXPECT_NE(popText().find("gc boom"), std::string::npos);
    // The state still works after the failed collection.
    EXPECT_EQ(run("assert(Gadget():pick(1) == 1)"), "");
}

TEST_F(Calls, CollectGarbageIsProtected) {
    ASSERT_EQ(run("setmetatable({}, { __gc = function() error('gc boom') end })"), "");
    EXPECT_NE(bind::collectGarbage(L), LUA_OK);
    ASSERT_EQ(lua_gettop(L), 1);
    EXPECT_NE(popText().find("gc boom"), std::string::npos);
    // The second collection is clean because the finalizer already ran once.
    EXPECT_EQ(bind::collectGarbage(L), LUA_OK);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(Calls, ClosingWithARaisingFinalizerIsQuiet) {
    ASSERT_EQ(run("keep = setmetatable({}, { __gc = function() error('gc at close') end }); owned = Gadget()"), "");
    closeState();
    // Closing neither throws nor aborts, and the script-owned Gadget is still destroyed.
    EXPECT_EQ(LifeCount::destroyed, 1);
}

// A bound function that calls back into the script while the script is
// running: calls nest on one state.
lua_State* gNested = nullptr;

// Bound functions get only their declared arguments, so the state comes from gNested, which the
// test sets before use. Returns 1 when the nested call ran.
int notify(int value) {
    const bind::CallStatus status = bind::callGlobal(gNested, {"OnNested"}, value);
    return status == bind::CallStatus::Called ? 1 : 0;
}

TEST_F(Calls, CallsNestInsideBoundFunctions) {
    gNested = L;
    bind::function(L, "notify", &notify);
    ASSERT_EQ(run("function OnNested(v) nested = v end\n"
                  "function Outer() assert(notify(5) == 1); return nested end"),
              "");
    // Outer calls notify, which calls OnNested with 5 on the same state, so Outer returns 5.
    ASSERT_EQ(bind::callGlobal(L, {"Outer", 1}), bind::CallStatus::Called);
    EXPECT_EQ(lua_tointeger(L, -1), 5);
    lua_pop(L, 1);
    gNested = nullptr;
}

TEST_F(Calls, ProtectedRunsLeaveErrorsOnTop) {
    // The raised string comes back as LUA_ERRRUN, with the message left on top for popText.
    auto body = [](lua_State* state) -> int {
        lua_pushliteral(state, "from body");
        return lua_error(state);
    };
    EXPECT_EQ(bind::runProtected(L, body), LUA_ERRRUN);
    EXPECT_EQ(popText(), "from body");
    EXPECT_EQ(lua_gettop(L), 0);
}

}  // namespace
