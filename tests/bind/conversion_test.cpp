// Each conversion rule: a table of Lua values against each parameter kind,
// and the Lua types that each result kind arrives as.
#include <string>

#include "lua_fixture.h"
#include "toys.h"

namespace {

// Records the last argument it received, as text.
struct Probe {
    // Tests set this to '(not called)' before each argument case, so an unchanged value means the
    // method never ran.
    std::string last;
    void takeBool(bool v) { last = v ? "true" : "false"; }
    void takeInt(int v) { last = std::to_string(v); }
    void takeLong(long v) { last = std::to_string(v); }
    void takeUnsignedLong(unsigned long v) { last = std::to_string(v); }
    // std::to_string prints doubles with six decimals, so 1.25 reads back as '1.250000'.
    void takeDouble(double v) { last = std::to_string(v); }
    // Printed as a number, so '1' becomes 49.
    void takeChar(char v) { last = std::to_string(static_cast<int>(v)); }
    void takeText(const char* v) { last = v != nullptr ? v : "(null)"; }
    void takeString(const std::string& v) { last = v; }
    void takePointer(Gadget* v) { last = v != nullptr ? "gadget " + std::to_string(v->count) : "(null)"; }
    void takeReference(const Gadget& v) { last = "gadget " + std::to_string(v.count); }

    bool boolResult() const { return true; }
    int intResult() const { return -5; }
    long longResult() const { return 1L << 40; }
    unsigned long unsignedLongResult() const { return 4000000000UL; }
    double wholeDouble() const { return 100.0; }
    char charResult() const { return '1'; }
    signed char signedByte() const { return -3; }
    const char* nullText() const { return nullptr; }
    const char* text() const { return "abc"; }
    // Has length 3 with an embedded NUL; the test checks that # is 3, so the result is not cut at
    // the NUL.
    std::string stringResult() const { return std::string("x\0y", 3); }
    // Returns the current last, which the result test sets to 'held'.
    const std::string& stringReference() const { return last; }
    Gadget* nullGadget() const { return nullptr; }
    // Both this and gadgetReference hand out the member gadget, whose count the test reads as 7.
    Gadget* someGadget() { return &gadget; }
    Gadget& gadgetReference() { return gadget; }
    void nothing() {}
    Gadget gadget;
};

class Conversions : public LuaTest {
protected:
    void SetUp() override {
        LuaTest::SetUp();
        registerToys(L);
        // Script names differ from the C++ names, and the error signatures print the script name,
        // as in 'void int(Probe&, int)'.
        bind::Class<Probe>(L, "Probe")
            .method("bool", &Probe::takeBool)
            .method("int", &Probe::takeInt)
            .method("long", &Probe::takeLong)
            .method("ulong", &Probe::takeUnsignedLong)
            .method("double", &Probe::takeDouble)
            .method("char", &Probe::takeChar)
            .method("text", &Probe::takeText)
            .method("string", &Probe::takeString)
            .method("pointer", &Probe::takePointer)
            .method("reference", &Probe::takeReference)
            .method("boolResult", &Probe::boolResult)
            .method("intResult", &Probe::intResult)
            .method("longResult", &Probe::longResult)
            .method("unsignedLongResult", &Probe::unsignedLongResult)
            .method("wholeDouble", &Probe::wholeDouble)
            .method("charResult", &Probe::charResult)
            .method("signedByte", &Probe::signedByte)
            .method("nullText", &Probe::nullText)
            .method("textResult", &Probe::text)
            .method("stringResult", &Probe::stringResult)
            .method("stringReference", &Probe::stringReference)
            .method("nullGadget", &Probe::nullGadget)
            .method("someGadget", &Probe::someGadget)
            .method("gadgetReference", &Probe::gadgetReference)
            .method("nothing", &Probe::nothing);
        // The probe is lent, not handed over, and is exposed as the global probe.
        ASSERT_TRUE(bind::pushLent(L, &probe));
        lua_setglobal(L, "probe");
    }
    Probe probe;
};

struct ArgumentCase {
    const char* kind;
    const char* value;
    const char* received;  // null: the value must not convert
};

class ArgumentConversions : public Conversions {
protected:
    // Calls probe:<kind>(<value>) for each case; a refused call fails with an error
    // that starts with `refusal` and leaves the probe uncalled.
    template <std::size_t N>
    void checkArguments(const ArgumentCase (&cases)[N], const std::string& refusal) {
        for (const ArgumentCase& c : cases) {
            probe.last = "(not called)";
            // For {"int", "5.0", "5"} this runs probe:int(5.0), and run returns an empty string on
            // success.
            const std::string statement = std::string("probe:") + c.kind + "(" + c.value + ")";
            const std::string error = run(statement);
            if (c.received != nullptr) {
                EXPECT_EQ(error, "") << statement;
                EXPECT_EQ(probe.last, c.received) << statement;
            } else {
                // rfind at position 0 is a prefix test: the error must start with refusal.
                EXPECT_EQ(error.rfind(refusal, 0), 0u) << statement << ": " << error;
                EXPECT_EQ(probe.last, "(not called)") << statement;
            }
        }
    }
};

TEST_F(ArgumentConversions, ArgumentsConvertOnlyFromTheirLuaTypes) {
    // Numbers convert only from Lua numbers, with no coercion from strings or booleans, and bool
    // takes only booleans. Floats with an integral value pass as integers (5.0 gives 5), while
    // non-integral ones, and 0/0, reach the method as 0 instead of being refused. Text takes nil
    // as a null pointer but std::string refuses it. A pointer takes nil but a reference does not,
    // and values of other types, such as Widget(), Gadget().part and io.stdout, are refused.
    const ArgumentCase cases[] = {
        {"bool", "true", "true"},
        {"bool", "false", "false"},
        {"bool", "nil", nullptr},
        {"bool", "1", nullptr},
        {"bool", "0", nullptr},
        {"bool", "'true'", nullptr},
        {"int", "5", "5"},
        {"int", "-3", "-3"},
        {"int", "5.0", "5"},
        {"int", "1500.5", "0"},
        {"int", "-0.25", "0"},
        {"int", "0/0", "0"},
        {"int", "'5'", nullptr},
        {"int", "true", nullptr},
        {"int", "nil", nullptr},
        {"int", "{}", nullptr},
        {"long", "2^40", "1099511627776"},
        {"long", "math.mininteger", "-9223372036854775808"},
        {"long", "7.5", "0"},
        {"ulong", "4000000000", "4000000000"},
        {"ulong", "'1'", nullptr},
        {"double", "1.25", "1.250000"},
        {"double", "3", "3.000000"},
        {"double", "'1.5'", nullptr},
        {"double", "nil", nullptr},
        {"char", "49", "49"},
        {"char", "50.0", "50"},
        {"char", "50.5", "0"},
        {"char", "'1'", nullptr},
        {"text", "'abc'", "abc"},
        {"text", "''", ""},
        {"text", "nil", "(null)"},
        {"text", "5", nullptr},
        {"text", "true", nullptr},
        {"text", "{}", nullptr},
        {"string", "'abc'", "abc"},
        {"string", "nil", nullptr},
        {"string", "5", nullptr},
        {"pointer", "Gadget()", "gadget 7"},
        {"pointer", "nil", "(null)"},
        {"pointer", "Widget()", nullptr},
        {"pointer", "Gadget().part", nullptr},
        {"pointer", "{}", nullptr},
        {"pointer", "io.stdout", nullptr},
        {"pointer", "1", nullptr},
        {"reference", "Gadget()", "gadget 7"},
        {"reference", "nil", nullptr},
        {"reference", "Widget()", nullptr},
        {"reference", "io.stdout", nullptr},
    };
    // Type mismatches fail overload resolution, so the error starts with the candidate list.
    checkArguments(cases, "No matching overload found, candidates:\n");
}

TEST_F(ArgumentConversions, IntegersOutsideTheParameterRangeAreRefusedNeverWrapped) {
    // Values in range convert, including the exact int and long limits. Values outside are refused
    // rather than wrapped, so 2^32 + 3 never arrives as 3 and -1 never becomes a large unsigned
    // long. -0.5 is non-integral and arrives as 0, like the other fractional floats.
    const ArgumentCase cases[] = {
        {"int", "2^31 - 1", "2147483647"},
        {"int", "-2^31", "-2147483648"},
        {"int", "2^31", nullptr},
        {"int", "-2^31 - 1", nullptr},
        {"int", "2^32 + 3", nullptr},
        {"int", "1e300", nullptr},
        {"int", "-math.huge", nullptr},
        {"long", "math.maxinteger", "9223372036854775807"},
        {"long", "2^63", nullptr},
        {"ulong", "-1", nullptr},
        {"ulong", "-0.5", "0"},
        {"char", "127", "127"},
        {"char", "200", nullptr},
    };
    // A range failure gives a different message from a type mismatch. It names argument #2 because
    // the colon call passes probe as argument #1.
    checkArguments(cases, "bad argument #2 (number out of range)");
}

// Signatures show the return type, the script name, Probe& for the receiver, then each parameter.
// A const std::string& parameter prints as std::string.
TEST_F(Conversions, SignaturesNameTheParameterKinds) {
    EXPECT_EQ(run("probe:int()"), "No matching overload found, candidates:\nvoid int(Probe&, int)");
    EXPECT_EQ(run("probe:ulong()"), "No matching overload found, candidates:\nvoid ulong(Probe&, unsigned long)");
    EXPECT_EQ(run("probe:reference()"), "No matching overload found, candidates:\nvoid reference(Probe&, const Gadget&)");
    EXPECT_EQ(run("probe:string()"), "No matching overload found, candidates:\nvoid string(Probe&, std::string)");
    EXPECT_EQ(run("probe:someGadget(1)"), "No matching overload found, candidates:\nGadget* someGadget(Probe&)");
}

struct ResultCase {
    // Either a bare method name or a whole expression; the loop below tells them apart by a
    // parenthesis.
    const char* call;
    const char* expected;
};

TEST_F(Conversions, ResultsArriveAsTheirLuaTypes) {
    // Seeded so stringReference has a known value to return.
    probe.last = "held";
    // Each expected text is the Lua type followed by the value. 100.0 stays a float, chars and
    // signed bytes become integers, and 4000000000 and 2^40 stay integers. Null text and null
    // pointers become nil, userdata prints an empty value, and a void method returns no values.
    const ResultCase cases[] = {
        {"boolResult", "boolean true"},
        {"intResult", "integer -5"},
        {"longResult", "integer 1099511627776"},
        {"unsignedLongResult", "integer 4000000000"},
        {"wholeDouble", "float 100.0"},
        {"charResult", "integer 49"},
        {"signedByte", "integer -3"},
        {"nullText", "nil nil"},
        {"textResult", "string abc"},
        {"#probe:stringResult()", "integer 3"},
        {"stringReference", "string held"},
        {"nullGadget", "nil nil"},
        {"someGadget", "userdata "},
        {"gadgetReference", "userdata "},
        {"someGadget().count", "integer 7"},
        {"select('#', probe:nothing())", "integer 0"},
    };
    for (const ResultCase& c : cases) {
        const std::string call = c.call;
        const bool plainCall = call.find('(') == std::string::npos;
        // 'boolResult' becomes probe:boolResult(), and 'someGadget().count' gets the probe:
        // prefix. '#probe:stringResult()' and the select call are used as written.
        const std::string expression = plainCall ? "probe:" + call + "()"
                                       : call.rfind("someGadget", 0) == 0 ? "probe:" + call
                                                                          : call;
        EXPECT_EQ(eval(expression), c.expected) << expression;
    }
}

}  // namespace
