// Properties of each kind: data members, getters alone, getter and setter
// pairs, functions of the object; and what writing a wrong value does.
#include <string>

#include "lua_fixture.h"
#include "toys.h"

namespace {

// Tests properties of a bound Gadget by evaluating Lua against two Gadget objects that SetUp
// publishes as the globals g and other. Each test either changes a C++ field and reads it from
// Lua, or runs a Lua write and inspects the C++ field, so both directions of each conversion are
// checked. eval yields the value's type name and its text, and run yields an error message, or an
// empty string on success. The table-driven tests stream the failing expression into the assertion
// so a failure names its row.
class Properties : public LuaTest {
protected:
    void SetUp() override {
        LuaTest::SetUp();
        registerToys(L);
        ASSERT_TRUE(bind::pushLent(L, &gadget));
        lua_setglobal(L, "g");
        ASSERT_TRUE(bind::pushLent(L, &other));
        lua_setglobal(L, "other");
    }
    Gadget gadget;
    Gadget other;
};

// One row of the read table: a Lua expression and the type and text that eval must report for it;
// a userdata's text is empty, as the g.part row shows.
struct ReadCase {
    const char* expression;
    const char* expected;
};

TEST_F(Properties, ReadsConvertEachKind) {
    gadget.title = "headline";
    const ReadCase cases[] = {
        {"g.count", "integer 7"},       {"g.ratio", "float 100.0"},       {"g.enabled", "boolean false"},
        {"g.side", "integer 49"},       {"g.big", "integer 0"},           {"g.huge", "integer 0"},
        {"g.label", "string gadget"},   {"g.peer", "nil nil"},            {"g.part", "userdata "},
        {"g.part.size", "integer 3"},   {"g.x", "integer 11"},            {"g.y", "integer 0"},
        {"g.title", "string headline"}, {"g.doubled", "integer 14"},      {"g.unknown", "nil nil"},
        {"g.pick ~= nil", "boolean true"},
    };
    for (const ReadCase& c : cases) EXPECT_EQ(eval(c.expression), c.expected) << c.expression;
}

TEST_F(Properties, NullTextReadsAsNil) {
    gadget.title = nullptr;
    EXPECT_EQ(eval("g.title"), "nil nil");
}

TEST_F(Properties, WritesChangeTheObjectInPlace) {
    // 2^40 // 1 is a float, 1099511627776.0, so g.big checks that a float with an integral value
    // is stored as a 64-bit integer; 4000000000 lies beyond a 32-bit int, and g.huge must still
    // hold it.
    ASSERT_EQ(run("g.count = 12; g.ratio = 2.5; g.enabled = true; g.side = 50; g.big = 2^40 // 1\n"
                  "g.huge = 4000000000; g.label = 'renamed'; g.peer = other; g.y = 9"),
              "");
    EXPECT_EQ(gadget.count, 12);
    EXPECT_EQ(gadget.ratio, 2.5);
    EXPECT_TRUE(gadget.enabled);
    // g.side is a char that reads and writes as its character code: it read 49 for '1' above, and
    // writing 50 stores '2'.
    EXPECT_EQ(gadget.side, '2');
    EXPECT_EQ(gadget.big, 1L << 40);
    EXPECT_EQ(gadget.huge, 4000000000UL);
    EXPECT_EQ(gadget.label, "renamed");
    EXPECT_EQ(gadget.peer, &other);
    EXPECT_EQ(gadget.y, 9);
    ASSERT_EQ(run("g.peer = nil; g.count = 1500.5"), "");
    EXPECT_EQ(gadget.peer, nullptr);
    EXPECT_EQ(gadget.count, 0);
}

TEST_F(Properties, TextIsCopiedBothWays) {
    // In Lua, 'a\0b' is three bytes with an embedded zero, so the full length must survive; before
    // must still read 'gadget', so the earlier read returned a copy rather than a view of the
    // field.
    ASSERT_EQ(run("local before = g.label; g.label = 'a\\0b'; assert(before == 'gadget')"), "");
    EXPECT_EQ(gadget.label, std::string("a\0b", 3));
    gadget.label = "changed in C++";
    EXPECT_EQ(eval("g.label"), "string changed in C++");
}

struct WriteCase {
    const char* statement;
    const char* error;
};

TEST_F(Properties, WrongWritesAreErrors) {
    const WriteCase cases[] = {
        {"g.label = 5", "No matching overload found, candidates:\nvoid label(Gadget&, std::string)"},
        {"g.label = nil", "No matching overload found, candidates:\nvoid label(Gadget&, std::string)"},
        {"g.enabled = 1", "No matching overload found, candidates:\nvoid enabled(Gadget&, bool)"},
        {"g.count = '5'", "No matching overload found, candidates:\nvoid count(Gadget&, int)"},
        {"g.side = '1'", "No matching overload found, candidates:\nvoid side(Gadget&, char)"},
        {"g.peer = Widget()", "No matching overload found, candidates:\nvoid peer(Gadget&, Gadget*)"},
        {"g.partPointer = g", "No matching overload found, candidates:\nvoid partPointer(Gadget&, GadgetPart*)"},
        {"g.x = 1", "property 'x' of class 'Gadget' is read-only"},
        {"g.part = g.part", "property 'part' of class 'Gadget' is read-only"},
        {"g.unknown = 1", "class 'Gadget' has no property 'unknown'"},
        {"g.pick = 1", "class 'Gadget' has no property 'pick'"},
        {"g[1] = 1", "class 'Gadget' has no property '1'"},
    };
    for (const WriteCase& c : cases) EXPECT_EQ(run(c.statement), c.error) << c.statement;
    // None of the rejected writes may have changed the object: label and count still hold the
    // values Gadget starts with.
    EXPECT_EQ(gadget.label, "gadget");
    EXPECT_EQ(gadget.count, 7);
}

TEST_F(Properties, PointerPropertyTakesAnObjectOfItsClassOrNil) {
    ASSERT_EQ(run("g.partPointer = other.part"), "");
    EXPECT_EQ(gadget.partPointer, &other.part);
    ASSERT_EQ(run("g.partPointer = nil"), "");
    EXPECT_EQ(gadget.partPointer, nullptr);
    EXPECT_EQ(eval("g.partPointer"), "nil nil");
}

TEST_F(Properties, NestedClassHasItsOwnLuaName) {
    EXPECT_EQ(eval("type(GadgetPart)"), "string table");
    EXPECT_EQ(eval("GadgetPart.size"), "nil nil");
    ASSERT_EQ(run("g.part.size = 8"), "");
    EXPECT_EQ(gadget.part.size, 8);
}

TEST_F(Properties, ClassWithoutPropertiesStillFindsItsMethods) {
    struct Plain {
        int answer() const { return 42; }
    } plain;
    bind::Class<Plain>(L, "Plain").method("answer", &Plain::answer);
    ASSERT_TRUE(bind::pushLent(L, &plain));
    lua_setglobal(L, "plain");
    EXPECT_EQ(eval("plain:answer()"), "integer 42");
    EXPECT_EQ(eval("plain.nothing"), "nil nil");
    EXPECT_EQ(run("plain.nothing = 1"), "class 'Plain' has no property 'nothing'");
}

}  // namespace
