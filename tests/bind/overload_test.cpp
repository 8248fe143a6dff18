// Choosing among signatures: exact arity (receiver included), arguments that
// all convert, a receiver of exactly the class; and the error texts.
#include <string>

#include "lua_fixture.h"
#include "toys.h"

namespace {

int addTwo(int a, int b) {
    return a + b;
}
int addThree(int a, int b, int c) {
    return a + b + c;
}
const char* echo(const char* text) {
    return text;
}

class Overloads : public LuaTest {
protected:
    void SetUp() override {
        LuaTest::SetUp();
        registerToys(L);
        // Binding "add" a second time adds an overload instead of replacing the first; both
        // arities resolve in the cases below.
        bind::function(L, "add", &addTwo);
        bind::function(L, "add", &addThree);
        // echo accepts nil but not a number, and its result reaches Lua as nil when the argument
        // was nil.
        bind::function(L, "echo", &echo);
    }
};

struct ChoiceCase {
    const char* expression;
    const char* expected;
};

TEST_F(Overloads, CallPicksTheOneSignatureThatMatches) {
    // nil converts to const char* but not to int, so pick(nil) picks the string overload (2). The
    // dot call Gadget.arity(Gadget(), 5) counts its explicit receiver toward the arity.
    const ChoiceCase cases[] = {
        {"Gadget():pick(5)", "integer 1"},      {"Gadget():pick('five')", "integer 2"},
        {"Gadget():pick(nil)", "integer 2"},    {"Gadget():arity(1)", "integer 1"},
        {"Gadget():arity(1, 2)", "integer 2"},  {"add(1, 2)", "integer 3"},
        {"add(1, 2, 3)", "integer 6"},          {"echo('x')", "string x"},
        {"echo(nil)", "nil nil"},               {"Gadget.arity(Gadget(), 5)", "integer 1"},
        {"Gadget():labelLength()", "integer 6"},
    };
    for (const ChoiceCase& c : cases) EXPECT_EQ(eval(c.expression), c.expected) << c.expression;
}

struct ErrorCase {
    const char* statement;
    const char* error;
};

TEST_F(Overloads, NoMatchListsEveryCandidateWithoutPosition) {
    // Candidates appear one per line in registration order, with the receiver as first parameter.
    // Because run's result must equal this text exactly, no source position may be prefixed.
    const std::string pick =
        "No matching overload found, candidates:\nint pick(Gadget&, int)\nint pick(Gadget&, const char*)";
    const std::string arity =
        "No matching overload found, candidates:\nint arity(Gadget&, int)\nint arity(Gadget&, int, int)";
    // A boolean converts to neither parameter, and pick() and pick(1, 2) have the wrong arity.
    // Gadget().pick(5) passes 5 as the receiver. A Widget, a GadgetPart (.part), nil and a file
    // handle are not exactly Gadget.
    const ErrorCase cases[] = {
        {"Gadget():pick(true)", pick.c_str()},
        {"Gadget():pick()", pick.c_str()},
        {"Gadget():pick(1, 2)", pick.c_str()},
        {"Gadget().pick(5)", pick.c_str()},
        {"Gadget.pick(Widget(), 5)", pick.c_str()},
        {"Gadget.pick(Gadget().part, 5)", pick.c_str()},
        {"Gadget.pick(nil, 5)", pick.c_str()},
        {"Gadget.pick(io.stdout, 5)", pick.c_str()},
        {"Gadget():arity()", arity.c_str()},
        {"Gadget():arity(1, 2, 3)", arity.c_str()},
        {"add(1)", "No matching overload found, candidates:\nint add(int, int)\nint add(int, int, int)"},
        {"echo(5)", "No matching overload found, candidates:\nconst char* echo(const char*)"},
        {"Gadget(1)", "No matching overload found, candidates:\nGadget()"},
        {"Gadget():labelLength(1)", "No matching overload found, candidates:\nint labelLength(const Gadget&)"},
    };
    for (const ErrorCase& c : cases) EXPECT_EQ(run(c.statement), c.error) << c.statement;
}

TEST_F(Overloads, EquallyGoodSignaturesAreAmbiguous) {
    // The integer 1 converts equally well to int and to double, so neither signature wins. nil
    // converts to neither, which makes it a failed match instead.
    EXPECT_EQ(run("Gadget():scale(1)"),
              "Ambiguous, candidates:\ndouble scale(Gadget&, int)\ndouble scale(Gadget&, double)");
    EXPECT_EQ(run("Gadget():scale(nil)"),
              "No matching overload found, candidates:\ndouble scale(Gadget&, int)\ndouble scale(Gadget&, double)");
}

TEST_F(Overloads, ErrorsCanBeCaughtAsPlainStrings) {
    // The 40 characters are exactly "No matching overload found, candidates:" plus its newline.
    // The error arrives in pcall as a plain string, not as a table or userdata.
    EXPECT_EQ(run("local ok, message = pcall(Gadget().pick, Gadget(), {})\n"
                  "assert(not ok and type(message) == 'string')\n"
                  "assert(message:sub(1, 40) == 'No matching overload found, candidates:\\n')"),
              "");
}

TEST_F(Overloads, MembersOfABaseBindToTheDerivedClassOnly) {
    // Members of Widget bound on FancyWidget take FancyWidget as their receiver type. So a plain
    // Widget is refused, although twice is Widget's own method.
    bind::Class<FancyWidget>(L, "FancyWidget")
        .constructor()
        .property("value", &Widget::value)
        .method("twice", &Widget::twice);
    EXPECT_EQ(eval("(function() local w = FancyWidget(); w.value = 4; return w:twice() end)()"), "integer 8");
    EXPECT_EQ(run("FancyWidget.twice(Widget())"),
              "No matching overload found, candidates:\nint twice(const FancyWidget&)");
}

TEST_F(Overloads, ClassWithoutConstructorCannotBeCalled) {
    // No constructor() is bound, so calling the class must fail; the test only checks that some
    // error text comes back.
    struct Hidden {};
    bind::Class<Hidden>(L, "Hidden");
    EXPECT_NE(run("Hidden()"), "");
}

// Pushes the global `name` and `arguments` and calls it protected from C:
// the stack must then hold exactly the results, or exactly the error value.
int callFromC(lua_State* L, const char* name, int arguments, int expectedResults) {
    // base is the slot just below the arguments. The function is inserted at base + 1 so it lies
    // beneath them, as lua_pcall needs. Example: two integers on an empty stack give base 0, the
    // function at 1 and the arguments at 2 and 3.
    const int base = lua_gettop(L) - arguments;
    lua_getglobal(L, name);
    lua_insert(L, base + 1);
    // LUA_MULTRET keeps every result, so any extra value the binding left behind would raise the
    // count checked below.
    const int status = lua_pcall(L, arguments, LUA_MULTRET, 0);
    const int left = lua_gettop(L) - base;
    // Without a message handler, a failed lua_pcall leaves just the one error value, so on error
    // the count must be 1 whatever expectedResults says.
    EXPECT_EQ(left, status == LUA_OK ? expectedResults : 1) << name;
    // Clears the results or the error, leaving the stack as the caller had it before pushing the
    // arguments.
    lua_settop(L, base);
    return status;
}

TEST_F(Overloads, StackHoldsOnlyResultsOrTheErrorAfterAnyCall) {
    lua_pushinteger(L, 1);
    lua_pushinteger(L, 2);
    EXPECT_EQ(callFromC(L, "add", 2, 1), LUA_OK);
    lua_pushinteger(L, 1);
    EXPECT_EQ(callFromC(L, "add", 1, 0), LUA_ERRRUN);
    lua_pushnil(L);
    EXPECT_EQ(callFromC(L, "echo", 1, 1), LUA_OK);
    lua_pushboolean(L, 1);
    EXPECT_EQ(callFromC(L, "echo", 1, 0), LUA_ERRRUN);
    // Fragile is called with no arguments. Its constructor throws, so only the error value is
    // expected.
    EXPECT_EQ(callFromC(L, "Fragile", 0, 0), LUA_ERRRUN);
    // Each call was cleaned up to its base, so nothing remains from any of them.
    EXPECT_EQ(lua_gettop(L), 0);
}

}  // namespace
