// C++ exceptions thrown by bound code arrive in Lua as errors with fixed texts.
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "lua_fixture.h"
#include "toys.h"

namespace {

// Derives from std::exception directly rather than from logic_error or runtime_error, so kind 7
// expects the generic "std::exception:" prefix followed by its what() text.
struct CustomError : std::exception {
    const char* what() const noexcept override { return "custom"; }
};

// Kind 0 and any value outside 1 to 9 return normally; the test relies on this when fail(0) yields
// an empty error.
void fail(int kind) {
    switch (kind) {
        case 1: throw std::logic_error("bad logic");
        case 2: throw std::out_of_range("index 9");
        // Here the standard library throws: reserve beyond max_size() throws std::length_error, a
        // logic_error. The break is reached only if reserve does not throw.
        case 3: {
            std::vector<int> values;
            values.reserve(values.max_size() + 1);
            break;
        }
        case 4: throw std::runtime_error("boom");
        case 5: throw std::overflow_error("too big");
        case 6: throw std::bad_alloc();
        case 7: throw CustomError();
        // Kind 8 throws a const char*, reported with the "c-string:" prefix. Kind 9 throws an int,
        // which fits none of the named kinds and gives "Unknown C++ exception".
        case 8: throw "plain text";
        case 9: throw 42;
        default: break;
    }
}

// Serves as the getter of the "fragile" property, so a read of it tests the exception path of
// property reads; the setter below does the same for writes.
int throwingGetter(const Gadget&) {
    throw std::runtime_error("getter failed");
}
void throwingSetter(Gadget&, int) {
    throw std::logic_error("setter failed");
}

class Exceptions : public LuaTest {
protected:
    void SetUp() override {
        LuaTest::SetUp();
        registerToys(L);
        bind::function(L, "fail", &fail);
        // The tests below still construct Gadget and call pick, so adding "fragile" here keeps the
        // members that registerToys bound.
        bind::Class<Gadget>(L, "Gadget").property("fragile", &throwingGetter, &throwingSetter);
    }
};

struct ExceptionCase {
    int kind;
    const char* text;
};

TEST_F(Exceptions, BecomeLuaErrorsWithTheirKindAndText) {
    // The expected prefix is the nearest of logic_error, runtime_error and exception. So
    // out_of_range shows as std::logic_error, overflow_error as std::runtime_error, and bad_alloc
    // as std::exception.
    const ExceptionCase cases[] = {
        {1, "std::logic_error: 'bad logic'"},
        {2, "std::logic_error: 'index 9'"},
        {3, "std::logic_error: 'vector::reserve'"},
        {4, "std::runtime_error: 'boom'"},
        {5, "std::runtime_error: 'too big'"},
        {6, "std::exception: 'std::bad_alloc'"},
        {7, "std::exception: 'custom'"},
        {8, "c-string: 'plain text'"},
        {9, "Unknown C++ exception"},
    };
    for (const ExceptionCase& c : cases) {
        EXPECT_EQ(run("fail(" + std::to_string(c.kind) + ")"), c.text) << c.kind;
    }
    EXPECT_EQ(run("fail(0)"), "");
}

TEST_F(Exceptions, FromPropertiesAndConstructors) {
    // Fragile, from registerToys, is expected to fail in its constructor with the runtime_error
    // "cannot build".
    EXPECT_EQ(run("return Gadget().fragile"), "std::runtime_error: 'getter failed'");
    EXPECT_EQ(run("Gadget().fragile = 1"), "std::logic_error: 'setter failed'");
    EXPECT_EQ(run("Fragile()"), "std::runtime_error: 'cannot build'");
}

TEST_F(Exceptions, ScriptsCanCatchThemAndGoOn) {
    // i % 10 runs through kinds 0 to 9 ten times, so each throwing kind is caught repeatedly.
    // Afterwards an ordinary call must still work.
    EXPECT_EQ(run("local ok, message = pcall(fail, 4)\n"
                  "assert(not ok and message == \"std::runtime_error: 'boom'\")\n"
                  "for i = 1, 100 do pcall(fail, i % 10) end\n"
                  "assert(Gadget():pick(1) == 1)"),
              "");
}

}  // namespace
